/*
 * A QtTest suite for layout files. Each malformed file must make LayoutReader::readFile throw a
 * LayoutError whose file, line, column, description and combined message match one data row. A
 * valid layout is written by LayoutWriter and read back, both from a temporary file and from
 * in-memory bytes, then compared with operator==. Further slots check unit conversion of lengths
 * and the translation of error descriptions.
 */
#include "EngineTestSupport.h"

#include "engine/layout/LayoutError.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace korva;

// Layout files: broken ones are refused with the file, line and column of
// the fault and what is wrong; good ones read back the same after writing.
class TestLayoutFile : public QObject
{
    Q_OBJECT

private slots:
    void malformedFilesSayWhereAndWhat_data();
    void malformedFilesSayWhereAndWhat();
    void missingFile();
    void writtenLayoutReadsBackTheSame();
    void lengthsInOtherUnits();
    void messagesInTheUsersLanguage();
};

// Each row names a file under malformed/ without its ".report.xml" suffix. The expected
// descriptions are the texts produced with no translator installed.
void TestLayoutFile::malformedFilesSayWhereAndWhat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("description");

    // clang-format off
    QTest::newRow("syntax") << "syntax_error" << 6 << 10
        << "XML inválido: Opening and ending tag mismatch.";
    QTest::newRow("unknown element") << "unknown_element" << 5 << 3
        << "elemento desconhecido <bnd>";
    QTest::newRow("unknown attribute") << "unknown_attribute" << 3 << 5
        << "atributo desconhecido \"colour\" em <label>";
    QTest::newRow("bad length") << "bad_length" << 2 << 3
        << "valor inválido \"0,25\" no atributo \"height\"";
    QTest::newRow("missing name") << "missing_name" << 4 << 5
        << "atributo obrigatório \"name\" ausente em <field>";
    QTest::newRow("duplicate name") << "duplicate_name" << 4 << 5
        << "nome \"cabecalho\" repetido";
    QTest::newRow("unknown reset group") << "unknown_reset_group" << 5 << 7
        << "o grupo \"ppGroup9\" não existe";
    QTest::newRow("undeclared pipeline") << "undeclared_pipeline" << 5 << 5
        << "o pipeline \"q\" não foi declarado";
    QTest::newRow("wrong root") << "wrong_root" << 2 << 1
        << "o elemento raiz deve ser <report>, não <layout>";
    QTest::newRow("repeated band") << "repeated_band" << 4 << 3
        << "banda \"detail\" repetida";
    QTest::newRow("bad orientation") << "bad_orientation" << 1 << 1
        << "valor inválido \"sideways\" no atributo \"orientation\"";
    QTest::newRow("group without break") << "group_without_break" << 3 << 3
        << "atributo obrigatório \"breakOn\" ausente em <group>";
    QTest::newRow("missing image") << "missing_image" << 3 << 5
        << "imagem \"missing-logo.png\" não pôde ser lida";
    QTest::newRow("sub-report pipeline") << "undeclared_subreport_pipeline" << 3 << 5
        << "o pipeline \"p\" não foi declarado";
    QTest::newRow("document information") << "unknown_info_component" << 1 << 1
        << "o componente \"ppPeriodo\" não existe";
    // clang-format on
}

void TestLayoutFile::malformedFilesSayWhereAndWhat()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, description);
    // The path is built by pasting string literals together, so KORVA_ENGINE_TEST_DIR must expand
    // to a string literal.
    const QString path =
        QStringLiteral(KORVA_ENGINE_TEST_DIR "/malformed/") + file + QStringLiteral(".report.xml");
    try {
        LayoutReader::readFile(path);
        // QFAIL returns at once, so this line is reached only when no exception was thrown; any
        // exception other than LayoutError escapes and fails the test.
        QFAIL("the layout was accepted");
    } catch (const LayoutError &e) {
        QCOMPARE(e.description(), description);
        QCOMPARE(e.line(), line);
        QCOMPARE(e.column(), column);
        QCOMPARE(e.file(), path);
        // The message is "file:line:column: description", for example
        // ".../bad_length.report.xml:2:3: valor inválido \"0,25\" no atributo \"height\"".
        QCOMPARE(e.message(),
                 QStringLiteral("%1:%2:%3: %4").arg(path).arg(line).arg(column).arg(description));
    }
}

void TestLayoutFile::missingFile()
{
    const QString path = QStringLiteral("/nonexistent/folder/none.report.xml");
    try {
        LayoutReader::readFile(path);
        QFAIL("a missing file was accepted");
    } catch (const LayoutError &e) {
        QCOMPARE(e.file(), path);
        QCOMPARE(e.line(), 0);
        QVERIFY(e.description().startsWith(QStringLiteral("não foi possível abrir o arquivo")));
    }
}

void TestLayoutFile::writtenLayoutReadsBackTheSame()
{
    const QString path = QStringLiteral(KORVA_ENGINE_TEST_DIR "/layouts/driver_billing.report.xml");
    const ReportLayout original = LayoutReader::readFile(path);
    // These checks make sure the round trip covers groups and a sub-report, not a nearly empty
    // layout.
    QCOMPARE(original.groups.size(), std::size_t(3));
    QVERIFY(original.findComponent(QStringLiteral("ppSubGratificacao"))->subReport);

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.report.xml"));
    QString error;
    // On failure, the writer's error text is printed.
    QVERIFY2(LayoutWriter::writeFile(original, copy, &error), qPrintable(error));
    const ReportLayout reread = LayoutReader::readFile(copy);
    QVERIFY(reread == original);
    // Writing again gives the same bytes: the form is stable and diffable.
    QCOMPARE(LayoutWriter::write(reread), LayoutWriter::write(original));

    // A change made by code survives the trip.
    ReportLayout changed = original;
    // The find* calls return pointers that are used without a check, so these names must exist in
    // driver_billing.
    changed.findBand(QStringLiteral("ppGroupFooterBand1"))->height = 0;
    changed.findGroup(QStringLiteral("ppGroup2"))->newPage = true;
    changed.findComponent(QStringLiteral("lblTitulo"))->font.color = QColor(Qt::darkBlue);
    changed.title = QStringLiteral("Relatório");
    changed.subject = QStringLiteral("{lblTitulo}, março");
    changed.author = QStringLiteral("{lblTitulo}");
    // Here the layout is reread from the written bytes, decoded as UTF-8, without going through a
    // file.
    const ReportLayout changedBack =
        enginetest::layoutFromXml(QString::fromUtf8(LayoutWriter::write(changed)));
    QVERIFY(changedBack == changed);
    // This proves the edits really changed the layout, so the equality check above cannot pass
    // trivially.
    QVERIFY(!(changedBack == original));
}

void TestLayoutFile::lengthsInOtherUnits()
{
    // The margins use explicit units while the report is in inches: 6.35 mm / 25.4 = 0.25 in, and
    // 18 pt / 72 = 0.25 in. The unitless band height of 0.5 is read in the layout's own units.
    const ReportLayout layout = enginetest::layoutFromXml(
        QStringLiteral("<report units=\"in\"><margins top=\"6.35mm\" left=\"18pt\"/>"
                       "<band kind=\"detail\" height=\"0.5\"/></report>"));
    QCOMPARE(layout.units, LayoutUnits::Inches);
    QVERIFY(qFuzzyCompare(layout.page.margins.top(), 0.25));
    QVERIFY(qFuzzyCompare(layout.page.margins.left(), 0.25));
    QCOMPARE(layout.bands.front().height, 0.5);
    // A4 keeps its exact size in inches.
    QVERIFY(std::abs(layout.paperSize().height() - 297 / 25.4) < 1e-9);
}

void TestLayoutFile::messagesInTheUsersLanguage()
{
    // The translation is loaded from a Qt resource; the test fails if that resource is missing.
    QTranslator spanish;
    QVERIFY(spanish.load(QStringLiteral(":/i18n/engine_es.qm")));
    // The translator is installed before reading, so the description is translated when the error
    // is created.
    QCoreApplication::installTranslator(&spanish);
    try {
        LayoutReader::readFile(
            QStringLiteral(KORVA_ENGINE_TEST_DIR "/malformed/unknown_element.report.xml"));
        QFAIL("the layout was accepted");
    } catch (const LayoutError &e) {
        QCOMPARE(e.description(), QStringLiteral("elemento desconocido <bnd>"));
    }
    // The translator is removed so that later descriptions come out in Portuguese again.
    QCoreApplication::removeTranslator(&spanish);
}

// QTEST_MAIN creates the application object that installTranslator needs and runs the private
// slots in the order they are declared.
QTEST_MAIN(TestLayoutFile)
#include "test_layout_file.moc"
