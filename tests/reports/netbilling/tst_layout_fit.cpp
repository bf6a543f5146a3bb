// Every report layout with the largest figures a year of a large fleet can
// reach (weights of 999.999.999,999 kg in a driver's totals, money of
// 999.999.999,99) and long names: no two texts on a page may overlap and no
// text may leave its box. Checked on the pages' display lists (where each
// text is drawn, after the fit rule) and, as a second view, on the words
// poppler reads from the PDF. KORVA_LAYOUT_FIT_DIR keeps the PDF files.

#include "engine/data/MemoryCursor.h"
#include "engine/generation/Report.h"
#include "engine/generation/ReportDocument.h"
#include "engine/output/PdfOutput.h"
#include "engine/page/TextPlacement.h"
#include "reports/bonus/BonusReports.h"
#include "reports/netbilling/NetBillingReports.h"
#include "tests/reports/netbilling/DocumentedMonth.h"
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using korva::BonusReports;
using korva::NetBillingReports;
using korva::Report;
using korva::ReportDocument;
using korva::db::Engine;
using korva::test::TestDatabase;

namespace {

// The largest weight as the reports print it, with dots between thousands and a comma before the
// decimals; fillLargest stores it as 999999999.999, and the figure pattern in layoutFaults matches
// this form.
const QString maxWeight = QStringLiteral("999.999.999,999");
const QString maxMoney = QStringLiteral("999.999.999,99");
// Written as the name of every employee and into the bonus header, so each place a driver's name
// appears gets this long text.
const QString longDriver =
    QStringLiteral("FRANCISCO DE ASSIS NASCIMENTO DOS SANTOS OLIVEIRA GONÇALVES JÚNIOR");
const QString longCompany = QStringLiteral(
    "COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES DE GRÃOS E CEREAIS DO OESTE DO PARANÁ LTDA");
const QString longParty =
    QStringLiteral("CEREALISTA GRÃO DE OURO LTDA - ARMAZÉNS GERAIS E COMÉRCIO DE GRÃOS DO "
                   "MATO GROSSO DO SUL");

// A text as drawn: its box and the rectangle its glyphs take (page units).
struct Drawn
{
    QString text;
    QRectF box;
    // Horizontally this is the placed text's span, clamped to the box only when the text is cut;
    // vertically it runs from the baseline minus the ascent to the baseline plus the descent of
    // the style actually drawn.
    QRectF ink;
    int page = 0;
    bool resized = false; // drawn smaller or narrower than designed (the fit rule)
};

// Walks every item of every page and keeps only text items that placeText accepts, so items it
// rejects never take part in the checks.
QList<Drawn> drawnTexts(const ReportDocument &document)
{
    QList<Drawn> out;
    // One PlacedText is reused for all items; placeText refills it on each call, and only the
    // values copied into out survive.
    korva::PlacedText placed;
    for (const korva::Page &page : document.pages()) {
        korva::FontTable &fonts = *page.document->fonts;
        for (const korva::PageItem &item : page.items) {
            const auto *t = std::get_if<korva::TextItem>(&item);
            if (!t || !korva::placeText(*t, page, placed))
                continue;
            const QRectF box(t->x, t->y, t->width, t->height);
            double left = placed.x;
            double right = placed.x + placed.width();
            // An uncut text keeps its full width, so a text wider than its box shows up as a
            // leaves-its-box fault instead of being hidden by the clamp.
            if (!placed.whole()) { // a cut text keeps the glyphs inside its box
                left = std::max(left, box.left());
                right = std::min(right, box.right());
            }
            // Uses the metrics of placed.style, which can differ from the designed style when the
            // fit rule shrank the text, so the height matches what is drawn.
            const double top = placed.baseline - fonts.ascent(placed.style);
            const double bottom = placed.baseline + fonts.descent(placed.style);
            // Any change of style or a stretch other than 1 counts as resized; layoutFaults
            // reports this only for texts that look like figures.
            const bool resized = placed.style != t->style || placed.stretch != 1;
            out.append({placed.text, box, QRectF(left, top, right - left, bottom - top),
                        page.number, resized});
        }
    }
    return out;
}

QString describe(const Drawn &d)
{
    // Coordinates are printed with one decimal, enough to tell which box a failure message refers
    // to.
    return QStringLiteral("\"%1\" (page %2, box %3,%4 %5x%6, ink %7..%8)")
        .arg(d.text)
        .arg(d.page)
        .arg(d.box.x(), 0, 'f', 1)
        .arg(d.box.y(), 0, 'f', 1)
        .arg(d.box.width(), 0, 'f', 1)
        .arg(d.box.height(), 0, 'f', 1)
        .arg(d.ink.left(), 0, 'f', 1)
        .arg(d.ink.right(), 0, 'f', 1);
}

// Faults of the display lists: texts outside their boxes, texts that meet,
// figures the layout did not make room for (the fit rule had to shrink them).
QStringList layoutFaults(const QList<Drawn> &texts)
{
    constexpr double slack = 0.5; // page units: 1/20 pt
    // Matches texts such as "999.999.999,99", "-1,5" or "100,00 %", but not "CTE 999999999/999"; a
    // resized name is accepted, while a resized figure means the layout left too little room for
    // it.
    static const QRegularExpression figure(QStringLiteral(R"(^-?[\d.]+(,\d+)?( %)?$)"));
    QStringList faults;
    for (const Drawn &d : texts) {
        if (d.resized && figure.match(d.text).hasMatch())
            faults << QStringLiteral("no room for the figure: ") + describe(d);
        // Each of the four edges may pass its box edge by up to slack before it counts as leaving
        // it.
        if (d.ink.left() < d.box.left() - slack || d.ink.right() > d.box.right() + slack ||
            d.ink.top() < d.box.top() - slack || d.ink.bottom() > d.box.bottom() + slack)
            faults << QStringLiteral("leaves its box: ") + describe(d);
    }
    // Compares every pair once (j starts after i), so n texts cost n(n-1)/2 checks; texts on
    // different pages are skipped.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const Drawn &a = texts[i];
            const Drawn &b = texts[j];
            if (a.page != b.page)
                continue;
            const QRectF both = a.ink.intersected(b.ink);
            // Both sides of the shared rectangle must exceed slack, so texts that only touch or
            // graze along one edge are not reported.
            if (both.width() > slack && both.height() > slack)
                faults << QStringLiteral("overlap: ") + describe(a) + QStringLiteral(" and ") +
                              describe(b);
        }
    }
    return faults;
}

// A word read back from the PDF, with edges in points as pdftotext reports them and a page number
// counted from 1.
struct Word
{
    QString text;
    double left, top, right, bottom;
    int page;
};

// The words poppler reads from the file, with their boxes (points).
QList<Word> pdfWords(const QString &pdf)
{
    // pdftotext writes its -bbox HTML to standard output because of the "-" argument. If it cannot
    // run, runs past 60 s or exits with an error, the list comes back empty, and check then fails
    // on QVERIFY(!words.isEmpty()).
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                       R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    // The piece before the first "<page " is the document head, so the loop starts at 1 and n is
    // also the page number.
    const QStringList pages = html.split(page);
    for (qsizetype n = 1; n < pages.size(); ++n) {
        // The pattern expects the attributes in the order xMin, yMin, xMax, yMax; capture 5 is the
        // word as it appears in the HTML, with no entity decoding.
        for (const QRegularExpressionMatch &m : word.globalMatch(pages[n])) {
            words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble(), int(n)});
        }
    }
    return words;
}

// Faults of the PDF: words of one line whose boxes cross.
QStringList pdfFaults(const QList<Word> &words)
{
    QStringList faults;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const Word &a = words[i];
            const Word &b = words[j];
            // Two words count as one line when their bottoms differ by at most 1 point; words on
            // other lines or pages are never compared.
            if (a.page != b.page || std::abs(a.bottom - b.bottom) > 1)
                continue;
            // The horizontal overlap of the two words must exceed 0.2 points; words that just
            // touch are accepted.
            if (std::min(a.right, b.right) - std::max(a.left, b.left) > 0.2)
                faults << QStringLiteral("words meet on page %1: \"%2\" and \"%3\"")
                              .arg(a.page)
                              .arg(a.text, b.text);
        }
    }
    return faults;
}

// Reduces the words to their texts so check can test each expected figure with contains.
QStringList wordsOf(const QList<Word> &words)
{
    QStringList out;
    for (const Word &w : words)
        out << w.text;
    return out;
}

} // namespace

// All tests share one demo database that initTestCase fills once with the largest figures and long
// names; each test builds one report and passes it to check.
class TestLayoutFit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_database;
    // Holds the PDFs when KORVA_LAYOUT_FIT_DIR is unset; a QTemporaryDir removes its directory
    // when it is destroyed, so those files go with the test object.
    QTemporaryDir m_temp;
    QString m_dir;

    // The report's pages and its PDF file, checked both ways; `figures`
    // must each be printed whole, as words of their own.
    void check(Report &report, const QString &name, const QStringList &figures)
    {
        // The display lists are checked first from a built document, then the same report is
        // written as a PDF and read back, so one layout is seen both before and after the PDF is
        // written.
        ReportDocument document;
        document.build(report);
        QVERIFY(document.pageCount() > 0);
        const QList<Drawn> texts = drawnTexts(document);
        const QStringList faults = layoutFaults(texts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        const QString pdf = m_dir + u'/' + name + QStringLiteral(".pdf");
        // The file is named after the test case, so with KORVA_LAYOUT_FIT_DIR set each case's PDF
        // stays behind under that name.
        QVERIFY(korva::PdfOutput::write(report, pdf, nullptr, korva::PdfOutput::Writer::Text).ok());
        const QList<Word> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        const QStringList pdfProblems = pdfFaults(words);
        QVERIFY2(pdfProblems.isEmpty(), qPrintable(pdfProblems.join(u'\n')));
        // A figure has to appear as one word exactly equal to it; a figure that was cut or split
        // across words fails, e.g. "999.999.999,99" must not be read back as "999.999.999,9".
        const QStringList all = wordsOf(words);
        for (const QString &figure : figures)
            QVERIFY2(all.contains(figure), qPrintable(figure));
    }

    // The documented month with the largest figures on CT-e 10's driver and
    // trip (every other amount 0, so no total passes the largest) and long
    // names everywhere.
    void fillLargest()
    {
        // A shortcut for statements that bind no values.
        const auto exec = [this](const char *sql) { m_database->exec(QString::fromUtf8(sql)); };
        // Every amount is zeroed first, so CT-e 10's values are the only ones left and any total
        // that includes them equals them, with nothing added that could make it longer.
        exec("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO SET QUANTIDADE_CARGA = 0, PESO_CHEGADA = 0, "
             "VALOR_CTE_UTILIZADO = 0");
        exec("UPDATE KORVA_FIS.CTE SET VALOR_COMISSAO_MOTORISTA = 0, "
             "BS_CALCULO_COMISSAO_MOTORISTA = 0, VALOR_DEDUCAO_MOTORISTA = 0");
        exec("UPDATE KORVA_FIS.CTE_VIAGEM SET VALOR_FATURAMENTO_LIQUIDO = 0, "
             "VALOR_GRATIFICACAO_MEDIA = 0");
        exec("UPDATE KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA SET FATURAMENTO_BRUTO = 0, "
             "VALOR_GRATIFICACAO = 0");
        exec("UPDATE KORVA_FIS.APURACAO_GRATIFICACAO_VIAGENS SET FATURAMENTO_BUTO = 0");

        // CT-e 10 (driver 5, trip 10, one trip link, counted once in
        // assessment 1): docs/demo-data.md.
        const qint64 cte = 10;
        // Bound to the single ? placeholder of each statement that follows.
        const QVariantList id{cte};
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.CTE_VIAGEM_PEDIDO SET "
                                        "QUANTIDADE_CARGA = 999999999.999, "
                                        "PESO_CHEGADA = 999999999.999, "
                                        "VALOR_CTE_UTILIZADO = 999999999.99 WHERE ID_CTE = ?"),
                         id);
        // The 100 percent here is what netBilling expects to read back as "100,00".
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.CTE SET VALOR_COMISSAO_MOTORISTA = "
                                        "999999999.99, BS_CALCULO_COMISSAO_MOTORISTA = "
                                        "999999999.99, VALOR_DEDUCAO_MOTORISTA = 999999999.99, "
                                        "PERCENTUAL_COMISSAO_MOTORISTA = 100, "
                                        "NUMERO_DOCUMENTO = 999999999 WHERE ID_CTE = ?"),
                         id);
        // The trip row is reached through the CT-e's link in CTE_VIAGEM_PEDIDO, so only that
        // CT-e's trip gets the largest values.
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.CTE_VIAGEM SET "
                                        "VALOR_FATURAMENTO_LIQUIDO = 999999999.99, "
                                        "VALOR_GRATIFICACAO_MEDIA = 999999999.99, "
                                        "PERCENTUAL_GRATIFICACAO_MEDIA = 100, "
                                        "PERCENTUAL_CONSUMO = 100 WHERE ID_CTE_VIAGEM = "
                                        "(SELECT ID_CTE_VIAGEM FROM KORVA_FIS.CTE_VIAGEM_PEDIDO "
                                        "WHERE ID_CTE = ?)"),
                         id);
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.APURACAO_GRATIFICACAO_VIAGENS SET "
                                        "FATURAMENTO_BUTO = 999999999.99 WHERE ID_CTE = ?"),
                         id);
        // MIN picks a single assessment for the largest values, so two rows that each hold the
        // maximum never add up in one total.
        m_database->exec(
            QStringLiteral("UPDATE KORVA_FIS.APURACAO_GRATIFICACAOMOTORISTA SET "
                           "FATURAMENTO_BRUTO = 999999999.99, VALOR_GRATIFICACAO = "
                           "999999999.99 WHERE ID_APURACAO_GRATIFICAMOTORISTA = "
                           "(SELECT MIN(ID_APURACAO_GRATIFICAMOTORISTA) FROM "
                           "KORVA_FIS.APURACAO_GRATIFICACAO_VIAGENS WHERE ID_CTE = ?)"),
            id);

        // These updates have no WHERE clause: every employee, company, CT-e party, city, vehicle
        // and category gets the long text.
        m_database->exec(QStringLiteral("UPDATE KORVA_RH.FUNCIONARIO SET NOME = ?, "
                                        "CNH = '99999999999'"),
                         {longDriver});
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = ?"),
                         {longCompany});
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.CTE SET EXPEDIDOR_RAZAO_SOCIAL = ?, "
                                        "RECEBEDOR_RAZAO_SOCIAL = ?, PRODUTO_PREDOMINANTE = ?"),
                         {longParty, longParty,
                          QStringLiteral("SOJA EM GRÃOS A GRANEL TIPO EXPORTAÇÃO PADRÃO")});
        m_database->exec(QStringLiteral("UPDATE KORVA_FIN.CIDADE SET DESCRICAO = ?, UF = 'MS'"),
                         {QStringLiteral("SÃO GABRIEL DO OESTE DO MATO GROSSO")});
        m_database->exec(QStringLiteral("UPDATE KORVA_FRO.EQUIPAMENTO SET NUMERO_PLACA = "
                                        "'MMW9W99'"));
        m_database->exec(QStringLiteral("UPDATE KORVA_FIS.CATEGORIA_META SET DESCRICAO = ?"),
                         {QStringLiteral("CAVALO MECÂNICO TRAÇÃO 6X4 - GRANEL PESADO")});
    }

private slots:
    void initTestCase()
    {
        // Everything is set up once, before any test, and the tests only read the data; the order
        // load, fill, then pick the folder does not affect the checks.
        m_database = std::make_unique<TestDatabase>(Engine::SQLite);
        m_database->loadDemo();
        fillLargest();
        // KORVA_LAYOUT_FIT_DIR, when set, replaces the temporary folder, so the PDFs remain after
        // the run.
        m_dir = qEnvironmentVariableIsSet("KORVA_LAYOUT_FIT_DIR")
                    ? qEnvironmentVariable("KORVA_LAYOUT_FIT_DIR")
                    : m_temp.path();
    }
    void cleanupTestCase() { m_database.reset(); }

    void netBilling_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("perDriver");
        QTest::newRow("analytic") << int(NetBillingReports::Analytic) << false;
        // Per-driver pages only exist for the analytic mode; the synthetic row passes false, and
        // netBilling skips applyDriverPerPage for it.
        QTest::newRow("analytic, one driver per page") << int(NetBillingReports::Analytic) << true;
        QTest::newRow("synthetic") << int(NetBillingReports::Synthetic) << false;
    }
    void netBilling()
    {
        QFETCH(int, mode);
        QFETCH(bool, perDriver);
        NetBillingReports reports(m_database->connection());
        const auto m = NetBillingReports::Mode(mode);
        QVERIFY(reports.open(m, korva::test::march()));
        if (m == NetBillingReports::Analytic)
            reports.applyDriverPerPage(perDriver);
        // Gives e.g. "faturamento-analitico-por-motorista" or "faturamento-sintetico".
        const QString name = QStringLiteral("faturamento-%1%2")
                                 .arg(m == NetBillingReports::Analytic ? "analitico" : "sintetico")
                                 .arg(perDriver ? "-por-motorista" : "");
        // The analytic driver totals hold the largest weights and money, the
        // synthetic ones the largest money; the bonus total is the trip's.
        const QStringList figures = m == NetBillingReports::Analytic
                                        ? QStringList{maxWeight, maxMoney, QStringLiteral("100,00")}
                                        : QStringList{maxMoney};
        // The figures must appear whole in the PDF as well as pass both layout checks.
        check(reports.report(m), name, figures);
    }

    void bonus_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("analytic") << int(BonusReports::Analytic);
        QTest::newRow("synthetic") << int(BonusReports::Synthetic);
    }
    void bonus()
    {
        QFETCH(int, mode);
        BonusReports reports(m_database->connection());
        const auto m = BonusReports::Mode(mode);
        korva::BonusParameters p;
        p.company = 9;
        p.start = QDate(2026, 3, 1);
        p.end = QDate(2026, 3, 31);
        QVERIFY(reports.open(m, p));
        // The header texts are set directly, so the long company and driver names are printed
        // whatever the header would have shown for these parameters.
        reports.setHeaderTexts(
            m, {QStringLiteral("(09) ") + longCompany, QStringLiteral("01/03/2026 à 31/03/2026"),
                QStringLiteral("0 - <Todas>"), QStringLiteral("0 - ") + longDriver});
        check(reports.report(m),
              QStringLiteral("gratificacao-%1")
                  .arg(m == BonusReports::Analytic ? "analitico" : "sintetico"),
              {maxMoney});
    }

    // The accounting listing with long kinds, documents and descriptions.
    void accountingListing()
    {
        // The layout path is built from KORVA_SOURCE_DIR, so the variable must point at the source
        // tree.
        Report report =
            Report::fromFile(qEnvironmentVariable("KORVA_SOURCE_DIR") +
                             QStringLiteral("/layouts/accounting/Relatorio.report.xml"));
        const QString description = QStringLiteral(
            "Conta contábil não encontrada para o evento de faturamento do conhecimento de "
            "transporte; verifique o plano de contas da empresa e a parametrização contábil "
            "do tipo de documento antes de contabilizar novamente.");
        // One row holds the largest key and the longest kind, document and description, the other
        // the shortest values, so both ends pass through the same layout.
        korva::MemoryCursor rows({QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"),
                                  QStringLiteral("CHAVE"), QStringLiteral("ESPECIE"),
                                  QStringLiteral("DOCUMENTO"), QStringLiteral("DESCRICAO_ERRO")},
                                 {{99, QDate(2026, 12, 31), 999999999LL,
                                   QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO"),
                                   QStringLiteral("CTE 999999999/999"), description},
                                  {1, QDate(2026, 1, 1), 1LL, QStringLiteral("NF"),
                                   QStringLiteral("1"), QStringLiteral("Curta")}});
        report.setCursor(QStringLiteral("Q_Relatorio"), &rows);
        // Called before the report prints; it puts the long company name and a period into the two
        // header labels, since no cursor field supplies them here.
        report.on(QStringLiteral("RelatorioBeforePrint"), [](korva::ReportContext &ctx) {
            ctx.component(QStringLiteral("pplbEmpresa")).text = longCompany;
            ctx.component(QStringLiteral("pplbPeriodo")).text =
                QStringLiteral("31/12/2026 a 31/12/2026");
        });
        // The key 999999999 must come out as one plain word.
        check(report, QStringLiteral("inconsistencias"), {QStringLiteral("999999999")});
    }

    // The host's export listing with the largest commission.
    void hostExportListing()
    {
        Report report =
            Report::fromFile(qEnvironmentVariable("KORVA_SOURCE_DIR") +
                             QStringLiteral("/layouts/host/ExportacaoDemonstracao.report.xml"));
        // The first row's commission 999999999.99 is expected in print as maxMoney; the second row
        // keeps short values in the same columns.
        korva::MemoryCursor rows({QStringLiteral("DOCUMENTO"), QStringLiteral("EMISSAO"),
                                  QStringLiteral("DESTINATARIO"), QStringLiteral("PERCENTUAL"),
                                  QStringLiteral("COMISSAO")},
                                 {{999999999LL, QDate(2026, 3, 31), longParty, 100.0, 999999999.99},
                                  {1LL, QDate(2026, 3, 1), QStringLiteral("A"), 0.5, 0.01}});
        report.setCursor(QStringLiteral("rows"), &rows);
        // Both the largest commission and the largest document number must be printed whole.
        check(report, QStringLiteral("exportacao"), {maxMoney, QStringLiteral("999999999")});
    }
};

// Supplies main, which runs every slot of TestLayoutFit in order of declaration, initTestCase
// first and cleanupTestCase last.
QTEST_MAIN(TestLayoutFit)
#include "tst_layout_fit.moc"
