/*
 * Generates the Brazilian-looking values that fill the demo database: fixed lookup tables of
 * cities, vehicle models and goal categories; random person and company names and products; and
 * fiscal document numbers with computed check digits. Every random value is drawn from the Random
 * passed in, so the caller's generator alone decides what comes out and in which order. The tables
 * are function-local statics, built on first use and returned by reference. cnpjFromRoot can hand
 * back the bare 14 digits that cteAccessKey then embeds, and both compute their check digits with
 * the one mod-11 helper.
 */
#include "database/demo/BrazilianData.h"

#include <QStringList>

namespace korva::demo::brazil {

namespace {

// Draws one entry of a fixed array; N is deduced from the array itself, so adding or removing
// entries needs no count elsewhere. It relies on r.below(N) returning an index under N. Entries
// repeated in a list, such as LTDA or SOJA EM GRÃOS, come up more often.
template <size_t N> QString pick(Random &r, const char *const (&list)[N])
{
    return QString::fromUtf8(list[r.below(N)]);
}

const char *const firstNames[] = {
    "JOSÉ",    "JOÃO",     "ANTÔNIO",  "FRANCISCO", "CARLOS",  "PAULO",     "PEDRO",   "LUCAS",
    "LUIZ",    "MARCOS",   "LUÍS",     "GABRIEL",   "RAFAEL",  "DANIEL",    "MARCELO", "BRUNO",
    "EDUARDO", "FELIPE",   "RAIMUNDO", "RODRIGO",   "MANOEL",  "NELSON",    "ROBERTO", "FÁBIO",
    "SÉRGIO",  "JORGE",    "ADRIANO",  "VALDIR",    "GILMAR",  "CLEBER",    "ODAIR",   "EDSON",
    "MÁRCIO",  "ANDERSON", "JEFERSON", "LEANDRO",   "CLAUDIO", "ALEXANDRE", "VAGNER",  "ROSELI",
    "MARIA",   "ANA",      "JULIANA",  "PATRÍCIA",
};
// The empty entries stand for no middle name: personName skips them, so their share of this list
// sets how often a name has only a first name and a surname.
const char *const middleNames[] = {
    "CARLOS",  "HENRIQUE", "AUGUSTO", "ROBERTO", "APARECIDO", "DONIZETE", "LUIZ", "EDUARDO",
    "ANTÔNIO", "FERNANDO", "",        "",        "",          "",         "",     "",
};
const char *const surnames[] = {
    "DA SILVA", "DOS SANTOS", "OLIVEIRA",   "SOUZA",     "RODRIGUES", "FERREIRA", "ALVES",
    "PEREIRA",  "LIMA",       "GOMES",      "COSTA",     "RIBEIRO",   "MARTINS",  "CARVALHO",
    "ALMEIDA",  "LOPES",      "SOARES",     "FERNANDES", "VIEIRA",    "BARBOSA",  "ROCHA",
    "DIAS",     "NASCIMENTO", "ANDRADE",    "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO",
    "MENDES",   "FREITAS",    "CARDOSO",    "RAMOS",     "GONÇALVES", "SANTANA",  "TEIXEIRA",
    "ZANELLA",  "SCHMITT",    "BORTOLOTTO", "KRUGER",    "DE MORAES",
};
const char *const companyKinds[] = {
    "AGROPECUÁRIA",
    "COOPERATIVA AGROINDUSTRIAL",
    "COMERCIAL AGRÍCOLA",
    "CEREALISTA",
    "INDÚSTRIA DE ALIMENTOS",
    "DISTRIBUIDORA DE INSUMOS",
    "FERTILIZANTES",
    "ARMAZÉNS GERAIS",
    "FRIGORÍFICO",
    "USINA DE AÇÚCAR E ÁLCOOL",
    "SIDERÚRGICA",
    "MADEIREIRA",
    "TRADING DE GRÃOS",
    "CIMENTOS",
    "INDÚSTRIA DE EMBALAGENS",
};
const char *const companyNames[] = {
    "BOA VISTA",     "SÃO JOÃO",   "SANTA MARIA", "PLANALTO",     "VALE VERDE",   "TRÊS RIOS",
    "SERRA DOURADA", "CAMPO BELO", "NOVA ERA",    "SOL NASCENTE", "RIO CLARO",    "BELA VISTA",
    "PARANAPANEMA",  "ARAGUAIA",   "CERRADO",     "GRANDE LAGO",  "SANTA HELENA", "ITAPUÃ",
    "MONTE ALEGRE",  "PRIMAVERA",  "CAPÃO ALTO",  "TERRA ROXA",   "OURO VERDE",   "SÃO FRANCISCO",
    "PONTAL",        "XINGU",      "IGUAÇU",      "GUAPORÉ",      "TAQUARI",      "PIRATINI",
};
const char *const companySuffixes[] = {"LTDA", "LTDA",   "LTDA",     "S/A",
                                       "S.A.", "EIRELI", "LTDA - ME"};
const char *const products[] = {
    "SOJA EM GRÃOS",    "SOJA EM GRÃOS",    "MILHO EM GRÃOS",  "MILHO EM GRÃOS",
    "FARELO DE SOJA",   "FERTILIZANTE NPK", "ADUBO GRANULADO", "CALCÁRIO AGRÍCOLA",
    "AÇÚCAR VHP",       "ALGODÃO EM PLUMA", "TRIGO EM GRÃOS",  "ARROZ EM CASCA",
    "CIMENTO ENSACADO", "BOBINAS DE AÇO",   "MADEIRA SERRADA", "CARGA GERAL PALETIZADA",
    "SORGO EM GRÃOS",   "CAFÉ EM GRÃOS",
};

// Mod-11 check digit over a digit string: weights run 2, 3, ..., 9 from the rightmost digit and
// wrap back to 2, and a remainder of 0 or 1 gives 0. Example for 123456780001: the weighted sum is
// 222, 222 % 11 = 2, so the digit is 9; applied to 1234567800019 the sum is 237, the remainder is
// 6 and the digit is 5.
int mod11Cnpj(const QString &digits)
{
    int weight = 2;
    int sum = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

} // namespace

// Each entry holds the IBGE code, city name and state. As a function-local static, the list is
// built once on the first call and every caller gets the same instance.
const QList<City> &cities()
{
    static const QList<City> list = {
        {3550308, "São Paulo", "SP"},
        {3509502, "Campinas", "SP"},
        {3548500, "Santos", "SP"},
        {3543402, "Ribeirão Preto", "SP"},
        {3549805, "São José do Rio Preto", "SP"},
        {3552205, "Sorocaba", "SP"},
        {3506003, "Bauru", "SP"},
        {3541406, "Presidente Prudente", "SP"},
        {4106902, "Curitiba", "PR"},
        {4118204, "Paranaguá", "PR"},
        {4113700, "Londrina", "PR"},
        {4115200, "Maringá", "PR"},
        {4104808, "Cascavel", "PR"},
        {4119905, "Ponta Grossa", "PR"},
        {4109401, "Guarapuava", "PR"},
        {4314902, "Porto Alegre", "RS"},
        {4315602, "Rio Grande", "RS"},
        {4314100, "Passo Fundo", "RS"},
        {4305108, "Caxias do Sul", "RS"},
        {4316907, "Santa Maria", "RS"},
        {4205407, "Florianópolis", "SC"},
        {4208203, "Itajaí", "SC"},
        {4204202, "Chapecó", "SC"},
        {4209102, "Joinville", "SC"},
        {5103403, "Cuiabá", "MT"},
        {5107602, "Rondonópolis", "MT"},
        {5107925, "Sorriso", "MT"},
        {5107909, "Sinop", "MT"},
        {5105259, "Lucas do Rio Verde", "MT"},
        {5106224, "Nova Mutum", "MT"},
        {5107040, "Primavera do Leste", "MT"},
        {5002704, "Campo Grande", "MS"},
        {5003702, "Dourados", "MS"},
        {5008305, "Três Lagoas", "MS"},
        {5208707, "Goiânia", "GO"},
        {5201108, "Anápolis", "GO"},
        {5218805, "Rio Verde", "GO"},
        {5211909, "Jataí", "GO"},
        {3106200, "Belo Horizonte", "MG"},
        {3170206, "Uberlândia", "MG"},
        {3143302, "Montes Claros", "MG"},
        {3136702, "Juiz de Fora", "MG"},
        {2919553, "Luís Eduardo Magalhães", "BA"},
        {2903201, "Barreiras", "BA"},
        {2927408, "Salvador", "BA"},
        {3205309, "Vitória", "ES"},
        {3304557, "Rio de Janeiro", "RJ"},
        {5300108, "Brasília", "DF"},
        {1721000, "Palmas", "TO"},
        {2105302, "Imperatriz", "MA"},
        {1501402, "Belém", "PA"},
        {2611606, "Recife", "PE"},
    };
    return list;
}

const QList<VehicleModel> &tractorModels()
{
    static const QList<VehicleModel> list = {
        {"SCANIA R 450 A6X4", "03", 1},
        {"VOLVO FH 540 6X4", "03", 1},
        {"MERCEDES-BENZ ACTROS 2651 6X4", "03", 1},
        {"DAF XF 530 FTT 6X4", "03", 1},
        {"IVECO S-WAY 480 6X2", "03", 2},
        {"VOLKSWAGEN METEOR 28.460 6X2", "03", 2},
        {"SCANIA G 410 A6X2", "03", 2},
        {"VOLVO FH 460 6X2", "03", 2},
    };
    return list;
}

const QList<VehicleModel> &truckModels()
{
    static const QList<VehicleModel> list = {
        {"VOLKSWAGEN CONSTELLATION 24.280 TRUCK", "01", 3},
        {"MERCEDES-BENZ ATEGO 2430 TRUCK", "01", 3},
        {"FORD CARGO 2429 TRUCK", "01", 3},
    };
    return list;
}

const QList<VehicleModel> &trailerModels()
{
    static const QList<VehicleModel> list = {
        {"RANDON SR GRANELEIRO 3 EIXOS", "00", 0},  {"FACCHINI BITREM GRANELEIRO", "00", 0},
        {"LIBRELATO RODOTREM GRANELEIRO", "00", 0}, {"GUERRA SR SIDER 3 EIXOS", "00", 0},
        {"NOMA SR BASCULANTE 3 EIXOS", "00", 0},    {"RODOFORT SR CARGA SECA 3 EIXOS", "00", 0},
    };
    return list;
}

const QList<GoalCategory> &goalCategories()
{
    static const QList<GoalCategory> list = {
        {1, "CAVALO 6X4 - GRANELEIRO"},
        {2, "CAVALO 6X2 - CARGA GERAL"},
        {3, "TRUCK - DISTRIBUIÇÃO"},
        {4, "BITREM / RODOTREM"},
    };
    return list;
}

// Builds FIRST [MIDDLE] SURNAME with single spaces and draws the three parts from r in that order.
// For example, JOSÉ, an empty middle name and DA SILVA give JOSÉ DA SILVA.
QString personName(Random &r)
{
    QString name = pick(r, firstNames);
    const QString middle = pick(r, middleNames);
    if (!middle.isEmpty())
        name += QLatin1Char(' ') + middle;
    name += QLatin1Char(' ') + pick(r, surnames);
    return name;
}

// Draws kind, name and suffix in that order, giving for example CEREALISTA BOA VISTA LTDA. Only
// the drawn name goes to *fantasy, and a null pointer skips that step.
QString companyName(Random &r, QString *fantasy)
{
    const QString kind = pick(r, companyKinds);
    const QString name = pick(r, companyNames);
    if (fantasy)
        *fantasy = name;
    return kind + QLatin1Char(' ') + name + QLatin1Char(' ') + pick(r, companySuffixes);
}

QString product(Random &r)
{
    return pick(r, products);
}

// Builds 8 root digits, 4 branch digits and two mod-11 check digits, the second computed over the
// first 13. root8 % 100000000 keeps only the root's last 8 digits, and a shorter root is
// zero-padded. Example: root 12345678 with branch 1 gives 123456780001, then 9 and 5, returned as
// 12.345.678/0001-95. The unformatted 14 digits go to *digitsOut when it is not null.
QString cnpjFromRoot(qint64 root8, int branch, QString *digitsOut)
{
    QString d = QStringLiteral("%1%2")
                    .arg(root8 % 100000000, 8, 10, QLatin1Char('0'))
                    .arg(branch, 4, 10, QLatin1Char('0'));
    d += QString::number(mod11Cnpj(d));
    d += QString::number(mod11Cnpj(d));
    if (digitsOut)
        *digitsOut = d;
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

// Random 8-digit root, always with branch 0001.
QString cnpj(Random &r, QString *digitsOut)
{
    return cnpjFromRoot(r.range(10000000, 99999999), 1, digitsOut);
}

// Nine random digits followed by two check digits. In each round the weights fall from n+1 down to
// 2 over the n digits so far, and (sum*10) % 11 gives the digit, with 10 becoming 0. Example:
// 111444777 has sum 162 and 1620 % 11 = 3; then 1114447773 has sum 204 and 2040 % 11 = 5, giving
// 111.444.777-35.
QString cpf(Random &r)
{
    QString d = QStringLiteral("%1").arg(r.range(100000000, 999999999), 9, 10, QLatin1Char('0'));
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        const int n = int(d.size());
        for (int i = 0; i < n; ++i)
            sum += d[i].digitValue() * (n + 1 - i);
        const int rest = (sum * 10) % 11;
        d += QString::number(rest == 10 ? 0 : rest);
    }
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
}

// An 11-digit number drawn from r and zero-padded to width 11. No check digit is computed here.
QString cnh(Random &r)
{
    return QStringLiteral("%1").arg(r.range(10000000000LL, 99999999999LL), 11, 10,
                                    QLatin1Char('0'));
}

// Three letters, then with percent(45) the hyphenated four-digit form such as ABC-1234, otherwise
// letter-digit-letter-digit-digit such as ABC1D23. The lambdas capture r by reference, so each
// call draws the next value.
QString plate(Random &r)
{
    auto letter = [&r] { return QChar(char('A' + r.below(26))); };
    auto digit = [&r] { return QChar(char('0' + r.below(10))); };
    QString p;
    p += letter();
    p += letter();
    p += letter();
    if (r.percent(45)) {
        // Old format, written with a hyphen.
        p += QLatin1Char('-');
        for (int i = 0; i < 4; ++i)
            p += digit();
    } else {
        p += digit();
        p += letter();
        p += digit();
        p += digit();
    }
    return p;
}

// Maps a two-letter state to the code that opens the access key. Any state missing from the table,
// including lower-case or empty input, falls back to 35, the same code as SP.
int stateCode(const QString &uf)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral("SP"), 35}, {QStringLiteral("PR"), 41}, {QStringLiteral("RS"), 43},
        {QStringLiteral("SC"), 42}, {QStringLiteral("MT"), 51}, {QStringLiteral("MS"), 50},
        {QStringLiteral("GO"), 52}, {QStringLiteral("MG"), 31}, {QStringLiteral("BA"), 29},
        {QStringLiteral("ES"), 32}, {QStringLiteral("RJ"), 33}, {QStringLiteral("DF"), 53},
        {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21}, {QStringLiteral("PA"), 15},
        {QStringLiteral("PE"), 26},
    };
    return codes.value(uf, 35);
}

// Fills fixed widths: state 2, year 2, month 2, the CNPJ digits, literal 57, series 3, number 9,
// literal 1 and code 8. With 14 CNPJ digits this gives a 43-digit body, and the check digit makes
// 44. The modulo operations keep only the low digits of number and randomCode. Each .arg fills the
// lowest remaining placeholder, so the calls must stay in this order.
QString cteAccessKey(int state, const QDate &issue, const QString &cnpjDigits, int series,
                     qint64 number, qint64 randomCode)
{
    QString k = QStringLiteral("%1%2%3%4%5%6%7%8%9")
                    .arg(state, 2, 10, QLatin1Char('0'))
                    .arg(issue.year() % 100, 2, 10, QLatin1Char('0'))
                    .arg(issue.month(), 2, 10, QLatin1Char('0'))
                    .arg(cnpjDigits)
                    .arg(QStringLiteral("57"))
                    .arg(series, 3, 10, QLatin1Char('0'))
                    .arg(number % 1000000000, 9, 10, QLatin1Char('0'))
                    .arg(QStringLiteral("1"))
                    .arg(randomCode % 100000000, 8, 10, QLatin1Char('0'));
    // The check digit uses the same mod-11 rule as the CNPJ, applied to all 43 digits before it.
    k += QString::number(mod11Cnpj(k) == 0 ? 0 : mod11Cnpj(k));
    return k;
}

} // namespace korva::demo::brazil
