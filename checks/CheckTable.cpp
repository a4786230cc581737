/*
 * Defines, as data, the checks run on a month: each figure is a lambda that reads datasets of
 * annexes opened through AnnexData, or a SELECT of its own, and sums them to the cent. The helpers
 * open an annex by code and dataset name, sum or pick money fields, and filter accounts by prefix.
 * buildTable assembles ten definitions in order, and checkTable builds them once on first use.
 * AnnexData caches annexes and SELECTs, so a figure, its notApplicable and its detail can each
 * call the same helper again without reopening anything.
 */
#include "checks/CheckTable.h"

#include "annexes/in13/TDmAnexo04.h"
#include "annexes/in22/Percentage.h"
#include "checks/RevenueLines.h"
#include "data/SqlText.h"
#include "dataset/Dataset.h"

#include <QDate>

#include <vector>

namespace qarvel::checks {

namespace {

using format::Money;

const QString kAnnex01 = QStringLiteral("01_IN13");
const QString kAnnex02 = QStringLiteral("02_IN13");
const QString kAnnex04 = QStringLiteral("04_IN13");
const QString kAnnex05 = QStringLiteral("05_IN13");
const QString kAnnex17 = QStringLiteral("17_IN13");
const QString kEducationBase = QStringLiteral("01_IN22");
const QString kHealthBase = QStringLiteral("12_IN22");
const QString kFundebMovement = QStringLiteral("11C_IN22");

// Goes through AnnexData::annex, so the module opens on first use and its statements are recorded
// for the current check; allEntities opens the copy that ignores the run's entity.
dataset::Dataset& rows(AnnexData& data, const QString& code, const char* dataset,
                       bool allEntities = false) {
    return data.annex(code, allEntities).dataset(QString::fromLatin1(dataset));
}

QString field(dataset::Dataset& row, const char* name) {
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

Money money(dataset::Dataset& row, const char* name) {
    return row.fieldByName(QString::fromLatin1(name)).asMoney();
}

// The first row's value of a one-row total; zero when the total has no row.
Money single(dataset::Dataset& total, const char* name) {
    // Moves the cursor to the first row; an empty dataset gives zero instead of reading a field
    // past the end.
    total.first();
    return total.eof() ? Money() : money(total, name);
}

// True when the code begins with at least one of the prefixes; an empty list gives false.
bool startsWithAny(const QString& code, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&code](const char* prefix) {
        return code.startsWith(QLatin1String(prefix));
    });
}

// Annex 01's balance up to the month (debits less credits) of the accounts `keep` accepts.
Money closingBalance(AnnexData& data, const std::function<bool(const QString&)>& keep) {
    // Both sums run over the same dataset with the same filter: an account with SF_DB 500 and
    // SF_CR 200 adds 300, and an account with a credit balance adds a negative amount.
    dataset::Dataset& trial = rows(data, kAnnex01, "CdsRel");
    return AnnexData::total(trial, QStringLiteral("SF_DB"),
                            [&](dataset::Dataset& r) { return keep(field(r, "BALCO")); }) -
           AnnexData::total(trial, QStringLiteral("SF_CR"),
                            [&](dataset::Dataset& r) { return keep(field(r, "BALCO")); });
}

// For example "111110101" (starting with 1111101) is left out, while "111110201" counts.
bool isBankAccount(const QString& balco) {
    // Cash and cash equivalents, the cash box itself left out: Annex 02 lists banks only.
    return balco.startsWith(QLatin1String("1111")) && !balco.startsWith(QLatin1String("1111101"));
}

// Revenue accounts carry credit balances, so closingBalance over them is negative and the revenue
// check negates it.
bool isRevenueAccount(const QString& balco) {
    // Taxes, contributions, services, financial income and intergovernmental transfers (4.1 to
    // 4.4, 4.5.2), and the revenue deductions (3.5.2), which reduce them.
    return startsWithAny(balco, {"41", "42", "43", "44", "452", "352"});
}

// An empty string means the figures compare; the reason comes back only when the link group or the
// link code has text other than blanks.
QString linkChosen(AnnexData& data, const QString& why) {
    const annexes::Selection& s = data.selection();
    return s.vingrupo.trimmed().isEmpty() && s.vincodigo.trimmed().isEmpty() ? QString() : why;
}

// Payments of the ordinary budget on 1 January, which Annex 05 counts in January and Annex 17,
// whose January starts on the 2nd, does not.
Money paidOnNewYearsDay(AnnexData& data) {
    // Outside January no statement runs, so nothing is added to the check's drill-down.
    if (data.month() != 1)
        return Money();
    // For 2023 the date is '2023-01-01'; only rows of the ordinary budget (EXTRA = 'N') are
    // summed.
    QString sql = QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGO FROM VIEWVAPAG INNER JOIN "
                                 "DESDIS ON DESDIS.FICHA = VIEWVAPAG.FICHA WHERE DESDIS.EXTRA = "
                                 "'N' AND VIEWVAPAG.DTPAG = '%1-01-01'")
                      .arg(data.year());
    const QString entity = data.run().VarEntidade.trimmed();
    // Narrowed to the entity only when the run has one; a blank entity sums all entities.
    if (!entity.isEmpty())
        sql += QStringLiteral(" AND DESDIS.EMPRESA = ") + data::sqlQuote(entity);
    const QString group = data.selection().vingrupo.trimmed();
    // The group works as a prefix: group 01 matches every VINGRUPO beginning with 01, its text
    // placed inside the quoted literal through sqlLiteralBody.
    if (!group.isEmpty())
        sql += QStringLiteral(" AND VIEWVAPAG.VINGRUPO LIKE '") + data::sqlLiteralBody(group) +
               QStringLiteral("%'");
    // data.select runs each distinct statement text once and records it for the drill-down.
    return data.select(sql).value(0, QStringLiteral("PAGO")).toMoney();
}

// Each revenue-base line whose rule selects revenue codes only, beside the Annex 04 lines of
// those codes, up to the month.
struct BaseComparison {
    // Sum of the ANO column over the comparable base lines.
    Money base;
    // Sum of ATEMES over the Annex 04 rows whose code some comparable line selects.
    Money annex04;
    // Trimmed names of lines whose rule codePatterns cannot turn into code patterns; their amounts
    // are in neither sum.
    QStringList leftOut;
};

BaseComparison compareBase(AnnexData& data, const QString& baseCode, bool byEntity) {
    BaseComparison comparison;
    dataset::Dataset& rules = rows(data, baseCode, "QRAux");
    dataset::Dataset& lines = rows(data, baseCode, "QRRECEITAS");
    // Without byEntity the all-entities Annex 04 is read, since that base sums every entity.
    dataset::Dataset& annex04 = rows(data, kAnnex04, "qrContas", !byEntity);
    QStringList codes;
    for (annex04.first(); !annex04.eof(); annex04.next())
        codes << field(annex04, "codre");
    // The Annex 04 codes passed through detailCodes; only these are tested against the rules'
    // patterns.
    const QStringList detail = detailCodes(codes);
    QStringList matched;
    rules.first();
    // QRAux and QRRECEITAS advance together: the rule on row i belongs to the line on row i, and
    // the walk stops at the end of the shorter one.
    for (lines.first(); !lines.eof() && !rules.eof(); lines.next(), rules.next()) {
        const std::optional<QStringList> patterns = codePatterns(field(rules, "FILTRO"));
        if (!patterns) {
            comparison.leftOut << field(lines, "NOMRE").trimmed();
            continue;
        }
        comparison.base += money(lines, "ANO");
        std::vector<QRegularExpression> expressions;
        for (const QString& pattern : *patterns)
            expressions.push_back(likeExpression(pattern));
        for (const QString& code : detail) {
            const bool selected = std::any_of(
                expressions.begin(), expressions.end(),
                [&code](const QRegularExpression& like) { return like.match(code).hasMatch(); });
            // A code selected by several lines enters matched once, so its amount is not added
            // twice.
            if (selected && !matched.contains(code))
                matched << code;
        }
    }
    // Every Annex 04 row whose code is in matched adds its amount up to the month; rows whose code
    // is not a matched detail code add nothing.
    for (annex04.first(); !annex04.eof(); annex04.next()) {
        if (matched.contains(field(annex04, "codre")))
            comparison.annex04 += money(annex04, "ATEMES");
    }
    return comparison;
}

QString leftOutText(const BaseComparison& comparison) {
    // Empty when every line compared, so the detail adds no text.
    if (comparison.leftOut.isEmpty())
        return QString();
    return QStringLiteral("Linhas não comparadas (a regra não escolhe só códigos de receita): ") +
           comparison.leftOut.join(QStringLiteral(", ")) + u'.';
}

// The application figures of the exercise up to the month, as the managerial analysis reads
// them: own revenue, FUNDEB revenue and the spending of each kind.
struct Application {
    Money ownRevenue;
    Money fundebRevenue;
    Money education;
    Money health;
    Money fundebProfessionals;
};

Application application(AnnexData& data) {
    // The procedure runs from 1 January to the month's last day, e.g. '2024-01-01' to '2024-03-31'
    // for March 2024, and every row it returns is added.
    const QDate last = annexes::AnnexModule::lastDayOfMonth(data.month(), data.year());
    const fb::ResultSet& months =
        data.select(QStringLiteral("SELECT * FROM SPX_RO_GER_ANALISE_APLICACAO('%1-01-01', '%2')")
                        .arg(data.year())
                        .arg(last.toString(QStringLiteral("yyyy-MM-dd"))));
    Application sums;
    for (std::size_t i = 0; i < months.rows.size(); ++i) {
        const auto value = [&](const char* column) {
            return months.value(i, QString::fromLatin1(column)).toMoney();
        };
        sums.ownRevenue += value("VLRECEITAPROPRIO");
        sums.fundebRevenue += value("VLRECEITAFUNDEB");
        // The education figure takes in the FUNDEB deduction column as well as the spending and
        // the restos a pagar, as the minimum's description states.
        sums.education += value("VLDESPESAEI") + value("VLDESPESAEF") + value("VLRESTOSPAGARED") +
                          value("VLRECEITADEDUCAO");
        sums.health += value("VLDESPESASD") + value("VLRESTOSPAGARSD");
        sums.fundebProfessionals += value("VLDESPESAFM");
    }
    return sums;
}

QString moneyText(AnnexData& data, Money value) {
    // Two decimals with thousands grouping and a leading minus for negatives, the same pattern
    // figureText uses.
    return data.formatter().formatMoney(QStringLiteral("#,0.00;-#,0.00"), value);
}

// A line of the first section of Annex 11C, by its sequence.
Money fundebLine(AnnexData& data, int sequence) {
    // Sums OUT_VALOR over the rows of that sequence, so a sequence with no row gives zero and a
    // repeated one adds up.
    return AnnexData::total(rows(data, kFundebMovement, "qrySecao1"), QStringLiteral("OUT_VALOR"),
                            [sequence](dataset::Dataset& r) {
                                return r.fieldByName(QStringLiteral("OUT_SEQUENCIA")).asInteger() ==
                                       sequence;
                            });
}

Money percent(int value) {
    // A whole per cent becomes a Money of that value: 25 gives 2500 cents, i.e. 25.00, comparable
    // with the percentage the first figure returns.
    return Money::fromCents(std::int64_t(value) * 100);
}

const QString kApplicationNote =
    QStringLiteral(" Acumulado de janeiro até o mês, para todas as entidades e vínculos, como no "
                   "quadro gerencial de análise da aplicação; o mínimo vale para o exercício, e "
                   "um mês abaixo dele é um alerta.");

// Builds a Minimum check from two pointers to Application members: the first figure is part as a
// percentage of whole, the second the year's required rate. The check does not apply when whole is
// zero up to the month, so no rate is computed over nothing, and its detail prints both amounts.
// Each lambda calls application again; the SELECT behind it is cached.
CheckDefinition minimum(const char* id, const char* name, const char* description,
                        Money Application::*part, Money Application::*whole, const char* partLabel,
                        const char* wholeLabel, std::function<int(int)> required) {
    CheckDefinition d;
    d.id = QString::fromLatin1(id);
    d.name = QString::fromUtf8(name);
    d.description = QString::fromUtf8(description) + kApplicationNote;
    d.kind = CheckKind::Minimum;
    d.first = {QStringLiteral("Aplicado (%)"), [part, whole](AnnexData& data) {
                   const Application a = application(data);
                   return annexes::percentage(a.*part, a.*whole);
               }};
    d.second = {QStringLiteral("Mínimo (%)"), [required](AnnexData& data) {
                    return percent(required(data.year()));
                }};
    d.notApplicable = [whole, wholeLabel](AnnexData& data) {
        return (application(data).*whole).isZero()
                   ? QStringLiteral("Sem %1 até o mês: não há percentual a calcular.")
                         .arg(QString::fromUtf8(wholeLabel))
                   : QString();
    };
    d.detail = [part, whole, partLabel, wholeLabel](AnnexData& data) {
        const Application a = application(data);
        return QStringLiteral("%1: %2; %3: %4.")
            .arg(QString::fromUtf8(partLabel), moneyText(data, a.*part),
                 QString::fromUtf8(wholeLabel), moneyText(data, a.*whole));
    };
    return d;
}

// The order of push_back is the order checkTable returns.
std::vector<CheckDefinition> buildTable() {
    std::vector<CheckDefinition> table;

    CheckDefinition doubleEntry;
    doubleEntry.id = QStringLiteral("partidas-dobradas");
    doubleEntry.name = QStringLiteral("Anexo 01: débitos = créditos");
    doubleEntry.description = QStringLiteral(
        "No balancete do Anexo 01, o movimento do mês a débito deve ser igual ao movimento do "
        "mês a crédito.");
    // Sums the month's debit and credit movements over every row of the trial balance; this check
    // has no notApplicable and no detail.
    doubleEntry.first = {QStringLiteral("Débitos do mês (Anexo 01)"), [](AnnexData& data) {
                             return AnnexData::total(rows(data, kAnnex01, "CdsRel"),
                                                     QStringLiteral("MV_DB"));
                         }};
    doubleEntry.second = {QStringLiteral("Créditos do mês (Anexo 01)"), [](AnnexData& data) {
                              return AnnexData::total(rows(data, kAnnex01, "CdsRel"),
                                                      QStringLiteral("MV_CR"));
                          }};
    table.push_back(doubleEntry);

    CheckDefinition banks;
    banks.id = QStringLiteral("saldo-bancario");
    banks.name = QStringLiteral("Anexo 02 × Anexo 01: saldo bancário");
    banks.description = QStringLiteral(
        "O saldo das contas bancárias no fim do mês (Anexo 02) deve ser igual ao saldo até o mês "
        "(débitos menos créditos) das contas de caixa e equivalentes de caixa (1.1.1.1) no "
        "balancete do Anexo 01, sem o caixa (1.1.1.1.1.01), que o Anexo 02 não lista.");
    banks.first = {QStringLiteral("Saldo bancário (Anexo 02)"), [](AnnexData& data) {
                       return AnnexData::total(rows(data, kAnnex02, "qrAnalitico"),
                                               QStringLiteral("SALDO"));
                   }};
    banks.second = {QStringLiteral("Caixa e equivalentes (Anexo 01)"), [](AnnexData& data) {
                        return closingBalance(data, isBankAccount);
                    }};
    banks.notApplicable = [](AnnexData& data) {
        return linkChosen(data, QStringLiteral("O Anexo 01 não se filtra por vínculo: com um "
                                               "vínculo escolhido os saldos não se comparam."));
    };
    table.push_back(banks);

    CheckDefinition payments;
    payments.id = QStringLiteral("pagamentos-do-mes");
    payments.name = QStringLiteral("Anexo 17 × Anexo 05: pagamentos do mês");
    payments.description = QStringLiteral(
        "Os pagamentos do orçamento no Anexo 17 (a relação do mês menos os totais "
        "extraorçamentário e de restos a pagar que o anexo imprime) devem ser iguais à despesa "
        "paga no mês do Anexo 05. Em janeiro o Anexo 17 começa no dia 2: os pagamentos do "
        "orçamento de 1º de janeiro (um comando à parte) somam-se a ele.");
    payments.first = {
        QStringLiteral("Pagamentos do orçamento (Anexo 17)"), [](AnnexData& data) {
            // Example: VAPAG rows totalling 10 000, qrPPEX 1 500 and qrPPRP 500, plus 200 paid on
            // 1 January in a January run, give 8 200 for the ordinary budget.
            return AnnexData::total(rows(data, kAnnex17, "qrEmpenhos"), QStringLiteral("VAPAG")) -
                   single(rows(data, kAnnex17, "qrPPEX"), "PAGO") -
                   single(rows(data, kAnnex17, "qrPPRP"), "PAGO") + paidOnNewYearsDay(data);
        }};
    payments.second = {QStringLiteral("Despesa paga no mês (Anexo 05)"), [](AnnexData& data) {
                           return AnnexData::total(rows(data, kAnnex05, "qrContas"),
                                                   QStringLiteral("PAGOMES"));
                       }};
    payments.notApplicable = [](AnnexData& data) {
        // Only the link code blocks this check; a chosen group still compares, and
        // paidOnNewYearsDay applies it as a prefix.
        return data.selection().vincodigo.trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("O Anexo 05 não se filtra pelo código de vínculo: com um "
                                    "código escolhido os pagamentos não se comparam.");
    };
    table.push_back(payments);

    CheckDefinition revenue;
    revenue.id = QStringLiteral("receita-arrecadada");
    revenue.name = QStringLiteral("Anexo 04 × Anexo 01: receita arrecadada");
    revenue.description = QStringLiteral(
        "A receita arrecadada até o mês no Anexo 04 (as linhas que o anexo soma no total: "
        "receitas menos deduções) deve ser igual aos lançamentos da receita até o mês no "
        "balancete do Anexo 01: créditos menos débitos das contas de variação patrimonial "
        "aumentativa que recebem a receita (4.1 a 4.4 e 4.5.2) e das deduções da receita "
        "(3.5.2). O acumulado se compara porque o mês do Anexo 04 de janeiro começa no dia 2.");
    revenue.first = {QStringLiteral("Arrecadado até o mês (Anexo 04)"), [](AnnexData& data) {
                         // Only the rows that TDmAnexo04::countsInTotals accepts for their code
                         // are summed.
                         return AnnexData::total(rows(data, kAnnex04, "qrContas"),
                                                 QStringLiteral("ATEMES"), [](dataset::Dataset& r) {
                                                     return annexes::TDmAnexo04::countsInTotals(
                                                         field(r, "codre"));
                                                 });
                     }};
    revenue.second = {QStringLiteral("Lançamentos da receita (Anexo 01)"), [](AnnexData& data) {
                          // Negated because the revenue is credits less debits: credits of 1 000
                          // and debits of 100 give a closingBalance of -900 and a figure of 900.
                          return -closingBalance(data, isRevenueAccount);
                      }};
    revenue.notApplicable = [](AnnexData& data) {
        return linkChosen(data, QStringLiteral("O Anexo 01 não se filtra por vínculo: com um "
                                               "vínculo escolhido a receita não se compara."));
    };
    table.push_back(revenue);

    // Builds one base check per revenue base; byEntity chooses whether Annex 04 is read for the
    // selected entity or for all of them. The two figures and the detail each call compareBase,
    // which reads only cached annexes.
    const auto base = [](const char* id, const char* name, const QString& code, bool byEntity,
                         const char* whose) {
        CheckDefinition d;
        d.id = QString::fromLatin1(id);
        d.name = QString::fromUtf8(name);
        d.description =
            QStringLiteral(
                "Cada linha da base de receitas %1 cuja regra só escolhe códigos de receita "
                "(RECDIS.CODRE LIKE …) é comparada, no acumulado até o mês, com as linhas mais "
                "detalhadas desses códigos no Anexo 04 (sem as deduções)%2.")
                .arg(QString::fromUtf8(whose),
                     byEntity ? QStringLiteral(", da entidade escolhida")
                              : QStringLiteral(", de todas as entidades, como a base as soma"));
        d.first = {QStringLiteral("Base, acumulado"), [code, byEntity](AnnexData& data) {
                       return compareBase(data, code, byEntity).base;
                   }};
        d.second = {QStringLiteral("Anexo 04, acumulado"), [code, byEntity](AnnexData& data) {
                        return compareBase(data, code, byEntity).annex04;
                    }};
        d.notApplicable = [](AnnexData& data) {
            return linkChosen(data, QStringLiteral("A base de receitas não se filtra por "
                                                   "vínculo: com um vínculo escolhido ela não "
                                                   "se compara com o Anexo 04."));
        };
        d.detail = [code, byEntity](AnnexData& data) {
            return leftOutText(compareBase(data, code, byEntity));
        };
        return d;
    };
    // Education compares with the Annex 04 of all entities, health with the selected entity's.
    table.push_back(base("base-educacao", "Base da educação (Anexo 01 da IN 22) × Anexo 04",
                         kEducationBase, false, "da educação"));
    table.push_back(base("base-saude", "Base da saúde (Anexo 12 da IN 22) × Anexo 04", kHealthBase,
                         true, "da saúde"));

    CheckDefinition fundeb;
    fundeb.id = QStringLiteral("fundeb-saldo");
    fundeb.name = QStringLiteral("Anexo 11C: saldo das contas do FUNDEB");
    fundeb.description = QStringLiteral(
        "No Anexo 11C, o saldo financeiro a existir (saldo do exercício anterior, recebimentos e "
        "transferências menos os pagamentos: a linha 8) deve ser igual ao saldo existente nas "
        "contas do FUNDEB (linha 9). O anexo cobre o exercício até a geração, de todas as "
        "entidades e vínculos.");
    fundeb.first = {QStringLiteral("Saldo a existir (Anexo 11C, linha 8)"), [](AnnexData& data) {
                        return fundebLine(data, 17);
                    }};
    fundeb.second = {QStringLiteral("Saldo existente nas contas (Anexo 11C, linha 9)"),
                     [](AnnexData& data) {
                         return fundebLine(data, 18);
                     }};
    table.push_back(fundeb);

    // A fixed 25 %, whatever the year.
    table.push_back(minimum(
        "minimo-educacao", "Aplicação mínima em educação",
        "A despesa paga em educação (ensino infantil e fundamental, restos a pagar da educação "
        "e a dedução para o FUNDEB) sobre a receita de impostos e transferências deve chegar a "
        "25 %.",
        &Application::education, &Application::ownRevenue, "Aplicado em educação",
        "receita de impostos e transferências", [](int) { return 25; }));
    table.push_back(minimum(
        "minimo-saude", "Aplicação mínima em saúde",
        "A despesa paga em saúde (com os restos a pagar da saúde) sobre a receita de impostos e "
        "transferências deve chegar a 15 %.",
        &Application::health, &Application::ownRevenue, "Aplicado em saúde",
        "receita de impostos e transferências", [](int) { return 15; }));
    // The only minimum that depends on the year, through fundebProfessionalsMinimum applied to the
    // run's ANO.
    table.push_back(minimum(
        "minimo-fundeb", "FUNDEB: remuneração dos profissionais",
        "A despesa paga com os profissionais da educação básica (parcela 'FM' do FUNDEB) sobre a "
        "receita do FUNDEB deve chegar a 60 % até o exercício de 2020 e a 70 % a partir de 2021.",
        &Application::fundebProfessionals, &Application::fundebRevenue, "Pago aos profissionais",
        "receita do FUNDEB", fundebProfessionalsMinimum));
    return table;
}

} // namespace

// 2020 gives 60 and 2021 gives 70.
int fundebProfessionalsMinimum(int year) {
    return year <= 2020 ? 60 : 70;
}

const std::vector<CheckDefinition>& checkTable() {
    // Built on the first call and shared afterwards; C++ runs this static's initialisation once,
    // even with several threads.
    static const std::vector<CheckDefinition> table = buildTable();
    return table;
}

} // namespace qarvel::checks
