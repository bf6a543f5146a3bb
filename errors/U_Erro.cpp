/*
 * Builds a frameless, fixed-size error dialog that shows an error in the database's wording, keeps
 * the raw text as technical information and paints its own artwork. Translate is the exception
 * entry: an error carrying the marker runs the installed accounting round instead of the dialog,
 * and every other error goes to showError. showError asks ErrorWording unless the error is already
 * worded, then runs the dialog modally unless it is already up. The context menu copies both texts
 * to the clipboard, and OK or Return accepts the dialog.
 */
#include "errors/U_Erro.h"

#include "core/DatabaseFailure.h"
#include "core/Errors.h"
#include "errors/ErrorWording.h"
#include "session/HandlerGuard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

namespace korva {

TF_Erro *F_Erro = nullptr;

namespace {

const QColor kBlue(0x1f, 0x3f, 0x8f);
const QColor kNavy(0x00, 0x00, 0x80);
// Translate looks for this text in the raw message to choose the accounting round over the dialog.
const char *const kCtbMarker = "CTB_ONLINE";

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The child widgets below and the sign in paintEvent use absolute coordinates that assume this
    // size.
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    setFont(f);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    // The memo starts just right of the blue band that paintEvent draws.
    m_memo->setGeometry(159, 71, 305, 90);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setReadOnly(true);
    QPalette memoPal = m_memo->palette();
    memoPal.setColor(QPalette::Text, kNavy);
    memoPal.setColor(QPalette::Base, Qt::white);
    m_memo->setPalette(memoPal);
    // This policy replaces the editor's own context menu with m_menu, which the handler connected
    // below pops up.
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("SpeedButton1"));
    m_ok->setGeometry(270, 169, 100, 25);
    m_ok->setFlat(true);
    m_ok->setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    m_ok->setFont(bold);
    QPalette okPal = m_ok->palette();
    okPal.setColor(QPalette::ButtonText, kNavy);
    m_ok->setPalette(okPal);
    connect(m_ok, &QPushButton::clicked, this, guard([this] { SpeedButton1Click(); }));

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_copyAction = m_menu->addAction(QString());
    m_copyAction->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    connect(m_copyAction, &QAction::triggered, this,
            guard([this] { Copiarinformaestcnicas1Click(); }));
    m_closeAction = m_menu->addAction(QString());
    m_closeAction->setObjectName(QStringLiteral("Fechar1"));
    // The action is also added to the dialog itself with window context, so Return closes the
    // dialog even when the menu is not open.
    m_closeAction->setShortcut(QKeySequence(Qt::Key_Return));
    m_closeAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_closeAction);
    connect(m_closeAction, &QAction::triggered, this, guard([this] { SpeedButton1Click(); }));
    connect(m_memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_memo->mapToGlobal(pos)); });

    setTabOrder(m_memo, m_ok);
    // The texts are set here and again on each language change.
    retranslate();
}

void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    m_ok->setText(tr("&OK"));
    m_copyAction->setText(tr("Copiar informações técnicas"));
    m_closeAction->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

QString TF_Erro::messageOf(const std::exception &error)
{
    return ErrorWording::rawText(error);
}

QString TF_Erro::userWording(const QString &raw) const
{
    return ErrorWording::of(raw);
}

void TF_Erro::Translate(QObject *, const std::exception &error)
{
    const QString raw = messageOf(error);
    // With the marker and an installed round, the round takes the error and no dialog shows for
    // it. Without a round, the error is shown like any other.
    if (raw.contains(QLatin1String(kCtbMarker)) && m_accountingRound) {
        try {
            m_accountingRound();
        } catch (const std::exception &roundError) {
            // The round failed (recording, listing or clearing): the user
            // sees why, like any other error, and no second round starts.
            showError(messageOf(roundError), isWorded(roundError));
        }
        return;
    }
    showError(raw, isWorded(error));
}

bool TF_Erro::isWorded(const std::exception &error)
{
    return dynamic_cast<const WordedDatabaseError *>(&error) != nullptr;
}

void TF_Erro::TranslateText(const QString &message) noexcept
{
    try {
        // The text is wrapped in an Error so that it takes the same path as an exception,
        // including the marker check.
        Translate(nullptr, Error(message));
    } catch (...) {
        // Only the modal loop is left that could fail; nothing to show.
    }
}

void TF_Erro::showError(const QString &raw, bool worded)
{
    m_technical = raw;
    QString shown = raw;
    try {
        if (!worded)
            shown = userWording(raw);
    } catch (const std::exception &translationError) {
        // Without the database's wording the user still sees what went
        // wrong; both texts stay available as technical information.
        shown = raw;
        m_technical = raw + QStringLiteral("\n") + messageOf(translationError);
    }
    m_memo->setPlainText(shown);
    if (isVisible())
        return; // a second error while the dialog is up only refreshes it
    // exec blocks in a nested loop until the dialog is accepted. A second error that arrives while
    // it runs takes the isVisible branch above.
    exec();
}

QString TF_Erro::technicalReport() const
{
    // Five entries, each ended by CRLF: a header, the shown text read back from the memo, an empty
    // separator, a second header and the technical text.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), m_memo->toPlainText(),
                            QString(), QStringLiteral("****** Mensagem Técnica ******"),
                            m_technical};
    QString out;
    for (const QString &line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QApplication::clipboard()->setText(technicalReport());
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

void TF_Erro::paintEvent(QPaintEvent *)
{
    // The artwork: a blue band with the product's lettering, a white panel
    // and a thin frame; a round sign with an exclamation mark.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The band is the left third of the window: with the fixed width, 479 / 3 = 159 pixels.
    const QRect band(0, 0, width() / 3, height());
    p.fillRect(band, kBlue);
    p.setPen(Qt::white);
    QFont logo(QStringLiteral("Liberation Sans"));
    logo.setPixelSize(30);
    logo.setBold(true);
    p.setFont(logo);
    p.drawText(band.adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("KORVA"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(10);
    p.setFont(sub);
    p.drawText(band.adjusted(0, 30, 0, -10), Qt::AlignCenter, QStringLiteral("TREVALLE Software"));

    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by 1 so that the 2-pixel pen's stroke lies fully inside the widget.
    p.drawRect(QRectF(1, 1, width() - 2, height() - 2));

    // The sign spans y 18 to 67, just above the memo at y 71, and starts at x 166, a little inside
    // the memo's left edge at 159.
    const QRectF sign(164 + 2, 14 + 4, 48, 49);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x2a, 0x6b));
    p.drawEllipse(sign);
    p.setBrush(Qt::white);
    const QPointF c = sign.center();
    // A bar 21 tall, starting 9 pixels below the circle's top, and a dot of radius 4, centred 10
    // pixels above its bottom, form the exclamation mark.
    p.drawRoundedRect(QRectF(c.x() - 3.5, sign.top() + 9, 7, 21), 3, 3);
    p.drawEllipse(QPointF(c.x(), sign.bottom() - 10), 4, 4);
}

} // namespace korva
