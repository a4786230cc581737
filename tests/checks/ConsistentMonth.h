/*
 * Builds one small, balanced month of accounts for the cross-annex checks, through a fixture
 * Scenario. day pins every date to 2023. posting writes one ledger line, and cash writes one bank
 * statement row whose key comes from a counter the caller owns. consistentMonth calls these in
 * order to lay down the client, the accounts, each bank entry with its matching ledger postings,
 * the revenue and the budget rows. Each Faults field then changes exactly one of those steps.
 * Without faults, both bank and ledger end March at 50.000 + 10.000 - 2.500 = 57.500.
 */
#pragma once

// A small consistent month for the checks across annexes, and the faults that break it.
#include "fixture/Scenario.h"

#include <QDate>

#include <utility>
#include <vector>

namespace qarvel::test {

// The year is fixed at 2023, the client's exercise year set in consistentMonth.
inline QDate day(int month, int d) {
    return QDate(2023, month, d);
}

// One call posts one account. Each event therefore takes two calls, one debit and one credit of
// the same amount, which keeps the ledger balanced.
inline void posting(fixture::Scenario& s, const char* balco, QDate date, const char* debit,
                    const char* credit) {
    fixture::Scenario::CourtPosting p;
    p.balco = QString::fromLatin1(balco);
    p.date = date;
    p.debit = QString::fromLatin1(debit);
    p.credit = QString::fromLatin1(credit);
    s.courtPosting(p);
}

// key is used and then incremented, so successive rows get 1, 2, 3. All rows are on bank account
// 1001. The credit argument is money coming in (opening balance, receipts) and the debit argument
// is money going out (payments).
inline void cash(fixture::Scenario& s, int& key, QDate date, const char* credit, const char* debit,
                 const char* text) {
    s.rows().insert(QStringLiteral("ORDCAI"),
                    {{QStringLiteral("PKORDCAI"), fixture::integer(key++)},
                     {QStringLiteral("CONTA"), fixture::text(QStringLiteral("1001"))},
                     {QStringLiteral("CONTAD"), fixture::integer(1)},
                     {QStringLiteral("DTLAN"), fb::Value::date(date)},
                     {QStringLiteral("CREDI"), fixture::money(credit)},
                     {QStringLiteral("DEBIT"), fixture::money(debit)},
                     {QStringLiteral("HISTORICO"), fixture::text(QString::fromLatin1(text))}});
}

// What a fault changes in the consistent month.
struct Faults {
    // The default "N" keeps the payment in a budget class. MonthChecksTest sets it to a blank to
    // take the payment out.
    QString paidAllotmentExtra = QStringLiteral("N"); // the budget class of the paid allotment
    bool bankEntryTwice = false;                      // the bank statement shows a payment twice
    bool ledgerEntryTwice = false;                    // the ledger posts a payment twice
    bool allotmentMissing = false;                    // the paid commitment's allotment row is gone
};

// March 2023 of one city hall: an opening bank balance, 10.000,00 of property tax collected
// into the bank, a commitment of 4.000,00 liquidated and paid 2.500,00 from the bank; every
// event in the bank, in the ledger and in the budget alike.
inline void consistentMonth(fixture::Scenario& s, const Faults& faults) {
    // Starts at 1 and is shared by every cash() call below, so the bank rows get distinct keys.
    int key = 1; // of the bank entries
    s.client(2023, "Porto Velho", "RO", "PREFEITURA MUNICIPAL DE PORTO VELHO");
    s.entity(1, "PREFEITURA MUNICIPAL DE PORTO VELHO", 1);
    s.creditor(1, "FORNECEDOR LTDA", "12.345.678/0001-90");
    // Each ledger account used by the postings below is registered with the class "F".
    for (const auto& [balco, title] : std::vector<std::pair<const char*, const char*>>{
             {"111110600", "BANCOS CONTA MOVIMENTO"},
             {"213110100", "FORNECEDORES A PAGAR"},
             {"237110000", "SUPERÁVITS DE EXERCÍCIOS ANTERIORES"},
             {"331100000", "USO DE MATERIAL DE CONSUMO"},
             {"411100000", "IMPOSTOS"}})
        s.courtAccount(QString::fromLatin1(balco), QString::fromUtf8(title), QStringLiteral("F"));
    // Ties bank account 1001 to ledger account 111110600, which links the bank rows to the bank
    // ledger balance they are compared with.
    s.bankAccount(QStringLiteral("1001"), 1, QStringLiteral("001"), QStringLiteral("1234"),
                  QStringLiteral("111110600"));
    s.accountDetail(QStringLiteral("1001"), 1, QStringLiteral("311101"),
                    QStringLiteral("MOVIMENTO"));

    // The opening 50.000,00 enters on January 1, both on the bank statement and in the ledger
    // against the prior-year surplus, so only March's own events fall in the month.
    cash(s, key, day(1, 1), "50000.00", "0", "SALDO ANTERIOR");
    posting(s, "111110600", day(1, 1), "50000.00", "0");
    posting(s, "237110000", day(1, 1), "0", "50000.00");

    // The revenue codes run from the top level down to the leaf 1118.01.1.1.01, which is the one
    // the allotment uses.
    for (const auto& [code, title] : std::vector<std::pair<const char*, const char*>>{
             {"1000.00.0.0.00", "RECEITAS CORRENTES"},
             {"1100.00.0.0.00", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES"},
             {"1110.00.0.0.00", "IMPOSTOS"},
             {"1118.00.0.0.00", "IMPOSTOS ESPECÍFICOS DE MUNICÍPIOS"},
             {"1118.01.0.0.00", "IMPOSTOS SOBRE O PATRIMÔNIO"},
             {"1118.01.1.0.00", "IPTU"},
             {"1118.01.1.1.00", "IPTU - PRINCIPAL"},
             {"1118.01.1.1.01", "IPTU - PRINCIPAL - EXERCÍCIO CORRENTE"}})
        s.revenueCode(QString::fromLatin1(code), QString::fromUtf8(title));
    fixture::Scenario::RevenueAllotment iptu;
    iptu.codre = QStringLiteral("1118.01.1.1.01");
    iptu.totor = QStringLiteral("100000.00");
    // The returned key ties the receipt below to this revenue allotment.
    const int revenue = s.revenueAllotment(iptu);
    // The 10.000,00 receipt on March 10 into account 1001 is matched by a bank row and by a
    // bank-against-taxes posting of the same amount.
    s.receipt(fixture::Scenario::Receipt{revenue, QStringLiteral("10000.00"), day(3, 10),
                                         QStringLiteral("1001"), 1, 0});
    cash(s, key, day(3, 10), "10000.00", "0", "RECEITA");
    posting(s, "111110600", day(3, 10), "10000.00", "0");
    posting(s, "411100000", day(3, 10), "0", "10000.00");
    // Both tables get one line whose filter matches codes under 1118.01.1.1, so the IPTU receipt
    // falls under the filter in each.
    for (const char* table : {"ROE1", "ROS1"})
        s.rows().execute(QStringLiteral("INSERT INTO %1 (ANEXO, ORDEM, GRUPO, NOME, FILTRO) "
                                        "VALUES ('1', 1, 1, 'I.P.T.U.', ' RECDIS.CODRE LIKE "
                                        "''1118.01.1.1%'' ')")
                             .arg(QString::fromLatin1(table)));

    // Ficha 1 has a 20.000,00 allotment. Its budget class comes from the faults, so a payment
    // under it can fall outside the budget classes.
    fixture::Scenario::Allotment allotment;
    allotment.ficha = 1;
    allotment.dotac = QStringLiteral("20000.00");
    allotment.extra = faults.paidAllotmentExtra;
    s.allotment(allotment);
    fixture::Scenario::Commitment commitment;
    commitment.ficha = 1;
    commitment.value = QStringLiteral("4000.00");
    commitment.date = day(3, 5);
    // The returned key links the liquidation and the payment to this 4.000,00 commitment.
    const int pkemp = s.commitment(commitment);
    s.liquidation(pkemp, QStringLiteral("4000.00"), day(3, 6));
    // The liquidation moves 4.000,00 from the expense account to suppliers payable.
    posting(s, "331100000", day(3, 6), "4000.00", "0");
    posting(s, "213110100", day(3, 6), "0", "4000.00");
    // Only 2.500,00 of the 4.000,00 is paid, on March 15, from account 1001.
    s.payment(pkemp, QStringLiteral("2500.00"), day(3, 15), QStringLiteral("1001"));
    // With bankEntryTwice, two bank rows of 2.500,00 leave the statement at 55.000,00 while the
    // ledger stays at 57.500,00.
    for (int times = faults.bankEntryTwice ? 2 : 1; times > 0; --times)
        cash(s, key, day(3, 15), "0", "2500.00", "PAGAMENTO");
    // With ledgerEntryTwice, the payment is posted twice, so the ledger bank account ends at
    // 55.000,00 while the statement shows 57.500,00.
    for (int times = faults.ledgerEntryTwice ? 2 : 1; times > 0; --times) {
        posting(s, "213110100", day(3, 15), "2500.00", "0");
        posting(s, "111110600", day(3, 15), "0", "2500.00");
    }
    // The allotment rows of ficha 1 are deleted only after the commitment and the payment that
    // refer to them have been written.
    if (faults.allotmentMissing)
        s.rows().execute(QStringLiteral("DELETE FROM DESDIS WHERE FICHA = 1"));
}

} // namespace qarvel::test
