// Pictures of the form bases as a user sees them: a sample report form with
// filters, and a consultation form with a grid. The pictures are written
// beside the test executable (form.png, consult.png) for a look by eye; the
// test checks the tool bar's colours and placement on them.

#include "framework/TF_Consult_Form5.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace korva;

namespace {

// A report form with the kind of filters the module's reports have.
class SampleFilters : public TF_Print_Form5
{
public:
    SampleFilters()
    {
        setWindowTitle(QStringLiteral("Relatório de Faturamento Liquido para Comissão"));
        // Four columns: right-aligned captions, code box, lookup button, and a name label in
        // column 3 that takes the spare width.
        auto *grid = new QGridLayout(body());
        grid->setContentsMargins(10, 10, 10, 10);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(5);

        int row = 0;
        // Places the caption at the current row; row is captured by reference, and the call that
        // adds that row's widgets advances it.
        auto label = [&](const QString &text) {
            auto *l = new QLabel(text, body());
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(l, row, 0);
        };
        label(QStringLiteral("Empresa"));
        auto *company = new QComboBox(body());
        company->addItem(QStringLiteral("1 - TRANSPORTES EXEMPLO LTDA"));
        grid->addWidget(company, row++, 1, 1, 3);

        label(QStringLiteral("Período"));
        auto *period = new QHBoxLayout;
        auto *from = new QDateEdit(QDate(2024, 5, 1), body());
        auto *to = new QDateEdit(QDate(2024, 5, 31), body());
        from->setCalendarPopup(true);
        to->setCalendarPopup(true);
        period->addWidget(from);
        period->addWidget(new QLabel(QStringLiteral("a"), body()));
        period->addWidget(to);
        period->addStretch();
        grid->addLayout(period, row++, 1, 1, 3);

        const QList<std::pair<QString, double>> codes{{QStringLiteral("Cliente"), 0},
                                                      {QStringLiteral("Motorista"), 1532},
                                                      {QStringLiteral("Veículo"), 0}};
        for (const auto &[caption, value] : codes) {
            label(caption);
            auto *code = new TNumEdit(body());
            code->setDecimals(0);
            code->setFixedSize(70, 21);
            code->setValue(value);
            auto *lookup = new QToolButton(body());
            lookup->setText(QStringLiteral("..."));
            lookup->setFixedSize(21, 21);
            // The name labels are drawn bold in navy (0, 0, 128), like the tool bar captions.
            auto *name = new QLabel(value == 0 ? QStringLiteral("<Todos>")
                                               : QStringLiteral("JOSÉ DA SILVA SOUZA"),
                                    body());
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
            QPalette navy = name->palette();
            navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
            name->setPalette(navy);
            grid->addWidget(code, row, 1);
            grid->addWidget(lookup, row, 2);
            grid->addWidget(name, row++, 3);
        }

        auto *layoutBox = new QGroupBox(QStringLiteral("Layout"), body());
        auto *radios = new QHBoxLayout(layoutBox);
        auto *analytic = new QRadioButton(QStringLiteral("Analítico"), layoutBox);
        analytic->setChecked(true);
        radios->addWidget(analytic);
        radios->addWidget(new QRadioButton(QStringLiteral("Sintético"), layoutBox));
        radios->addStretch();
        grid->addWidget(layoutBox, row++, 1, 1, 3);
        grid->addWidget(new QCheckBox(QStringLiteral("Imprimir Bônus"), body()), row++, 1, 1, 3);
        grid->setColumnStretch(3, 1);
        // Stretching the row after the last one sends spare height below the filters, not between
        // them.
        grid->setRowStretch(row, 1);
        setClientSize(634, 330);
    }
};

QString savePicture(QWidget *w, const QString &name)
{
    // Written next to the test executable, where the pictures are looked for afterwards.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    w->grab().save(path);
    return path;
}

bool hasNavyInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts a pixel as navy when blue is over 90 and red and green are under 60.
            // Anti-aliased edges of (0, 0, 128) text still pass.
            if (c.blue() > 90 && c.red() < 60 && c.green() < 60)
                return true;
        }
    }
    return false;
}

} // namespace

class TestFormPicture : public QObject
{
    Q_OBJECT

private slots:
    void reportForm();
    void consultForm();
};

void TestFormPicture::reportForm()
{
    SampleFilters form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.grab().toImage();
    qInfo("picture: %s", qPrintable(savePicture(&form, QStringLiteral("form.png"))));
    // The tool bar four times enlarged, to judge the pictures pixel by pixel.
    image.copy(0, 0, 270, 48)
        .scaled(270 * 4, 48 * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("toolbar.png")));

    // White tool bar with navy captions; the body keeps the window colour.
    QCOMPARE(image.pixelColor(form.width() - 5, 3), QColor(Qt::white));
    QCOMPARE(image.pixelColor(form.width() - 20, 25), QColor(Qt::white));
    // geometry() is in the parent's coordinates; adding mapTo(form) minus pos() moves the
    // rectangle into the form's, which is the picture's.
    const QRect caption = form.B_Visualiza()->geometry().translated(
        form.B_Visualiza()->mapTo(&form, QPoint(0, 0)) - form.B_Visualiza()->pos());
    QVERIFY(hasNavyInk(image, caption));
    // The bottom-right corner belongs to the body, so it must not be white.
    QVERIFY(image.pixelColor(form.width() - 5, form.height() - 5) != QColor(Qt::white));
    // Hidden buttons leave no gap: "Sair" follows "Imprime".
    QCOMPARE(form.B_Sair()->x(), form.B_Imprime()->x() + form.B_Imprime()->width());
}

void TestFormPicture::consultForm()
{
    TF_Consult_Form5 form;
    form.setWindowTitle(QStringLiteral("Consulta"));
    auto *grid = new QTableView(form.body());
    // The model is parented to the form, so it is deleted with it.
    auto *model = new QStandardItemModel(4, 3, &form);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("CÓDIGO"), QStringLiteral("NOME"), QStringLiteral("CIDADE")});
    const char *names[] = {"ANA", "BRUNO", "MARTA", "ZECA"};
    for (int r = 0; r < 4; ++r) {
        model->setItem(r, 0, new QStandardItem(QString::number(r + 1)));
        model->setItem(r, 1, new QStandardItem(QString::fromLatin1(names[r])));
        model->setItem(r, 2, new QStandardItem(QStringLiteral("CURITIBA")));
    }
    grid->setModel(model);
    grid->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(form.body());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(grid);
    form.setClientSize(520, 260);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    qInfo("picture: %s", qPrintable(savePicture(&form, QStringLiteral("consult.png"))));
    // The tool bar of the consultation base is white too.
    QCOMPARE(form.grab().toImage().pixelColor(form.width() - 5, 3), QColor(Qt::white));
}

QTEST_MAIN(TestFormPicture)
#include "test_form_picture.moc"
