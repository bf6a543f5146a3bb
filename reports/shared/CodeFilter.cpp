#include "reports/shared/CodeFilter.h"

#include "framework/TNumEdit.h"
#include "session/HandlerGuard.h"
#include "session/MessageService.h"

#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <limits>

namespace korva {

namespace {

void styleBox(TNumEdit *box)
{
    box->setDecimals(0);
    box->setShowSeparator(true);
    box->setAlignment(Qt::AlignRight);
}

void styleButton(QToolButton *button)
{
    button->setAutoRaise(true); // flat
    button->setFixedSize(21, 21);
    button->setText(QString());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/lupa.svg"), {}, QIcon::Normal);
    icon.addFile(QStringLiteral(":/icons/lupa_disabled.svg"), {}, QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
}

void styleName(QLabel *name)
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(true);
    name->setFont(font);
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    name->setPalette(palette);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setFixedSize(name->size()); // fixed size: long names are cut, never widen the row
}

} // namespace

CodeFilter::CodeFilter(TNumEdit *box, QToolButton *button, QLabel *name, QString allText,
                       QObject *parent)
    : QObject(parent), m_box(box), m_button(button), m_name(name), m_allText(std::move(allText))
{
    styleBox(m_box);
    styleButton(m_button);
    styleName(m_name);
    m_box->installEventFilter(this);
    showAll();
}

qint64 CodeFilter::value() const
{
    return m_box->wholeValue().value_or(std::numeric_limits<qint64>::max());
}

void CodeFilter::setValue(qint64 code)
{
    m_box->setWholeValue(code);
}

QString CodeFilter::text() const
{
    return m_box->text();
}

QString CodeFilter::name() const
{
    return m_name->text();
}

void CodeFilter::setAllText(const QString &allText)
{
    const bool showingAll = m_name->text() == m_allText;
    m_allText = allText;
    if (showingAll)
        showAll();
}

void CodeFilter::setEnabled(bool enabled)
{
    m_box->setEnabled(enabled);
    m_button->setEnabled(enabled);
}

void CodeFilter::bind(std::function<void()> exitHandler, std::function<void()> lookupHandler)
{
    connect(m_box, &TNumEdit::exited, this, guard(std::move(exitHandler)));
    m_lookupHandler = std::move(lookupHandler);
    connect(m_button, &QToolButton::clicked, this, [this] { runLookup(); });
}

void CodeFilter::runLookup()
{
    if (!m_button->isEnabled() || !m_lookupHandler)
        return;
    runGuarded(m_lookupHandler);
}

void CodeFilter::showAll()
{
    m_name->setText(m_allText);
}

void CodeFilter::check(const Lookup &lookup, const QString &notFoundMessage)
{
    const qint64 code = value();
    if (code == 0) {
        showAll();
        return;
    }
    std::optional<QString> found;
    try {
        found = lookup(code);
    } catch (...) {
        showAll(); // never a name beside a code it does not belong to
        throw;
    }
    if (found) {
        m_name->setText(*found);
        return;
    }
    showAll();
    // The focus goes back before the warning: the box that was to take it
    // never gets it, so it cannot run an exit check of its own when the
    // warning's window hands the focus back (two refused boxes would
    // otherwise warn in turn for ever). The code stays for correcting; the
    // action that moved the focus goes on.
    if (m_box->isVisible() && m_box->isEnabled())
        m_box->setFocus(Qt::OtherFocusReason);
    messages().warning(notFoundMessage, m_box->window());
}

void CodeFilter::pick(const Search &search, CheckAfter after,
                      const std::function<void()> &exitCheck)
{
    m_box->setFocus(Qt::OtherFocusReason);
    const QVariant chosen = search();
    if (!chosen.isNull())
        m_box->setText(chosen.toString());
    if (after == CheckAfter::Always || !chosen.isNull())
        exitCheck();
}

bool CodeFilter::eventFilter(QObject *watched, QEvent *event)
{
    // F3, with or without modifiers, runs the lookup; the key still goes on.
    if (watched == m_box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3)
        runLookup();
    return QObject::eventFilter(watched, event);
}

} // namespace korva
