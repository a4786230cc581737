/*
 * Holds the fixed list of annex and managerial report rows, one per checkbox, and looks a row up
 * by checkbox name. Each row starts from the four fields given to row and is completed through
 * chained CommandBuilder calls, then converted into the Command stored in a static table built on
 * first use. Rows are grouped by tab (IN13, Saude, Educacao and Gerenciais), and each is tagged
 * with a section. findCommand returns a pointer into that table rather than a copy, so every
 * caller sees the one shared row.
 */
#include "annexes/CommandTable.h"

#include "annexes/in13/TDMAnexo38.h"
#include "annexes/in13/TDmAnexo02.h"
#include "annexes/in13/TDmAnexo04.h"
#include "annexes/in13/TDmAnexo05.h"
#include "annexes/in13/TDmAnexo06_2009.h"
#include "annexes/in13/TDmAnexo08.h"
#include "annexes/in13/TDmAnexo10A.h"
#include "annexes/in13/TDmAnexo10B.h"
#include "annexes/in13/TDmAnexo12.h"
#include "annexes/in13/TDmAnexo13.h"
#include "annexes/in13/TDmAnexo14.h"
#include "annexes/in13/TDmAnexo15.h"
#include "annexes/in13/TDmAnexo16.h"
#include "annexes/in13/TDmAnexo17.h"
#include "annexes/in13/TDmAnexo18.h"
#include "annexes/in13/TDmAnexo18A.h"
#include "annexes/in13/TDmAnexo19.h"
#include "annexes/in13/TDmAnexo20.h"
#include "annexes/in13/TDmAnexo21.h"
#include "annexes/in13/TDmAnexo22.h"
#include "annexes/in13/TDmAnexo23.h"
#include "annexes/in13/TDmAnexo24.h"
#include "annexes/in13/TDmAnexo25.h"
#include "annexes/in13/TDmAnexo26.h"
#include "annexes/in13/TDmAnexo27.h"
#include "annexes/in13/TDmAnexo9.h"
#include "annexes/in13/TdmAnexo01_2013.h"
#include "annexes/in22/TDMSaude14_2005.h"
#include "annexes/in22/TDmEnsino1.h"
#include "annexes/in22/TDmEnsino10A_2005.h"
#include "annexes/in22/TDmEnsino10_2005.h"
#include "annexes/in22/TDmEnsino11A.h"
#include "annexes/in22/TDmEnsino11B.h"
#include "annexes/in22/TDmEnsino11C.h"
#include "annexes/in22/TDmEnsino11_2005.h"
#include "annexes/in22/TDmEnsino2_2006.h"
#include "annexes/in22/TDmEnsino3A_2006.h"
#include "annexes/in22/TDmEnsino3_2007.h"
#include "annexes/in22/TDmEnsino4_2005.h"
#include "annexes/in22/TDmEnsino5_2005.h"
#include "annexes/in22/TDmEnsino6_2005.h"
#include "annexes/in22/TDmEnsino7_2005.h"
#include "annexes/in22/TDmEnsino8_2006.h"
#include "annexes/in22/TDmEnsino9_2006.h"
#include "annexes/in22/TDmSaude12_2005.h"
#include "annexes/in22/TDmSaude13_2005.h"
#include "annexes/in22/TDmSaude13_2005A.h"
#include "annexes/in22/TDmSaude15_2005.h"
#include "annexes/in22/TDmSaude16_2005.h"
#include "annexes/in22/TFrmEnsino8_2005.h"
#include "annexes/in22/TFrmEnsino9_2005.h"
#include "annexes/in22/TFrmGerAnaliseAplicacao.h"
#include "annexes/in22/TFrmGerAnaliseExecOrcFuncao.h"
#include "annexes/in22/TFrmGerAnaliseExecOrcOrgao.h"
#include "annexes/in22/TFrmGerAnaliseExecOrcPrograma.h"

namespace qarvel::annexes {

namespace {

// Shortens each table entry: every row fixes the checkbox name, caption, tab and section up front,
// and the chained calls that follow add the rest. It lives in an unnamed namespace, so nothing
// outside this file can call it.
CommandBuilder row(const char* checkBox, const char* caption, Tab tab, Section section) {
    // Returns the builder by value, so each chain in the table works on a temporary that ends up
    // as one element of the vector.
    return CommandBuilder(checkBox, caption, tab, section);
}

} // namespace

// Patterns the rows keep: every Section::Mensais row that calls publish uses
// PublicationMonth::Month. Every Section::Anuais row uses PublicationMonth::Twelve and also calls
// annual, with A13 on the IN13 tab except for Anexo 13's A13Yes, and with A22 on the Saude and
// Educacao tabs. Rows built with refusal call neither module nor publish. Four of them name the
// same layout menu and module factory as a neighbouring row (PopS13, PopE3, PopE8, PopE9). The
// Gerenciais rows use CommandKind::Managerial and observation group 99, and none calls publish.
const std::vector<Command>& commandTable() {
    // While a row's module is not built yet, a comment above it names the class the command
    // will create and the template it will load.
    static const std::vector<Command> table{
        row("CheckBox1", "Anexo 01 - Balancete do Razão ", Tab::IN13, Section::Mensais)
            .monthCheck()
            .observation("13", "1")
            .module<TdmAnexo01_2013>()
            .handOver("TENGLOKMD")
            .publish("01_IN13", PublicationMonth::Month),
        row("CheckBox2", "Anexo 02 - Demonstrativo Analítico da Conta Bancos ", Tab::IN13,
            Section::Mensais)
            .monthCheck()
            .observation("13", "2")
            .module<TDmAnexo02>()
            .handOver("TENGCLOM")
            .publish("02_IN13", PublicationMonth::Month),
        row("CheckBox3", "Anexo 03 - Conciliação Bancária ", Tab::IN13, Section::Mensais)
            .refusal("Para imprimir esse anexo, entre no módulo < CONTAS - CONTA CORRENTE - "
                     "CONCILIAÇÃO BANCÁRIA >. "),
        row("CheckBox4", "Anexo 04 - Comparativo da Receita Orçada com a Arrecadada ", Tab::IN13,
            Section::Mensais)
            .monthCheck()
            .observation("13", "4")
            .module<TDmAnexo04>()
            .handOver("TENGLOMD")
            .publish("04_IN13", PublicationMonth::Month)
            .status("Gerando Anexo 04 - Comparativo da Receita Orçada com a Arrecadada !"),
        row("CheckBox5", "Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária ", Tab::IN13,
            Section::Mensais)
            .monthCheck()
            .observation("13", "5")
            .module<TDmAnexo05>()
            .loadsTemplate()
            .handOver("TENGLOMD")
            .publish("05_IN13", PublicationMonth::Month)
            .layoutMenu("pop1"),
        row("CheckBox6",
            "Anexo 06 - Rol de Contratos, Licitações, Justificativas de Dispensas ou "
            "Inexigibilidade ",
            Tab::IN13, Section::Mensais)
            .kind(CommandKind::DataEntry06)
            .module<TDmAnexo06_2009>()
            .monthCheck()
            .observation("13", "6")
            .handOver("TENGCLK")
            .publish("06_IN13", PublicationMonth::Month)
            .status("Gerando Anexo 06 - Rol de Contratos, Licitações, Justificativas de Dispensas "
                    "ou Inexigibilidade !"),
        row("CheckBox23",
            "Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos ",
            Tab::IN13, Section::Mensais)
            .monthCheck()
            .observation("13", "8")
            .module<TDmAnexo08>()
            .loadsTemplate()
            .handOver("TENGCLK")
            .publish("08_IN13", PublicationMonth::Month)
            .layoutMenu("pop8"),
        row("CheckBox8", "Anexo 09 - Relação dos Adiantamentos e Diárias Concedidas ", Tab::IN13,
            Section::Mensais)
            .observation("13", "9")
            .module<TDmAnexo9>()
            .handOver("TENGCLK")
            .publish("09_IN13", PublicationMonth::Month),
        row("CheckBox70", "Anexo 12 - Demonstrativo da Dívida Fundada Interna e Externa ",
            Tab::IN13, Section::Mensais)
            .observation("13", "12")
            .module<TDmAnexo12>()
            .handOver("TENGCLK")
            .publish("12_IN13", PublicationMonth::Month),
        row("CheckBox14D",
            "Anexo 14 - Demonstrativo de Incorporações, Baixas e Cessões de Bens Permanentes ",
            Tab::IN13, Section::Mensais)
            .observation("13", "14")
            .module<TDmAnexo14>()
            .handOver("TENGCLK")
            .publish("14_IN13", PublicationMonth::Month),
        row("CheckBox17", "Anexo 17 - Relação de Pagamentos Efetuados no Mês ", Tab::IN13,
            Section::Mensais)
            .monthCheck()
            .observation("13", "17")
            .module<TDmAnexo17>()
            .handOver("TENGCLKO")
            .publish("17_IN13", PublicationMonth::Month)
            .status("Anexo 17 - Relação de Pagamentos Efetuados no Mês "),
        row("CheckBox19", "Anexo 19 - Relação de Pagamentos Efetuados no Mês ", Tab::IN13,
            Section::Mensais)
            .monthCheck()
            .observation("13", "19")
            .module<TDmAnexo19>()
            .handOver("TENGCLKO")
            .publish("19_IN13", PublicationMonth::Month)
            .title("Anexo 19 - Relação de Pagamentos efetuados no mês")
            .status("Anexo 19 - Relação de Pagamentos efetuados no mês"),
        row("CheckBox20", "Anexo 20 - Quadro Demonstrativo da Despesa com Pessoal ", Tab::IN13,
            Section::Mensais)
            .monthCheck()
            .observation("13", "20")
            .module<TDmAnexo20>()
            .handOver("TENGCLKO")
            .publish("20_IN13", PublicationMonth::Month),
        row("CkVereadores", "Anexo 21 - Quadro Demonstrativo dos Subsídios dos Vereadores ",
            Tab::IN13, Section::Mensais)
            .kind(CommandKind::Councillors)
            .module<TDmAnexo21>()
            // The register window's print button publishes under this code.
            .publish("21_IN13", PublicationMonth::Month),
        row("CheckBox7",
            "Anexo 26 - Relação dos Repasses Efetuados às Emp. Púb. e Soc. de Economia Mista ",
            Tab::IN13, Section::Mensais)
            .observation("13", "26")
            .module<TDmAnexo26>()
            .handOver("TENGCLK")
            .publish("26_IN13", PublicationMonth::Month),
        row("CheckBox11", "Anexo 27 - Relação dos Repasses Recebidos do Poder Executivo ",
            Tab::IN13, Section::Mensais)
            .observation("13", "27")
            .module<TDmAnexo27>()
            .handOver("TENGCLK")
            .publish("27_IN13", PublicationMonth::Month),
        row("CheckBox10", "Anexo 10A - Relação dos Restos a Pagar Processados em 31/12 ", Tab::IN13,
            Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "10A")
            .module<TDmAnexo10A>()
            .handOver("TENGCLK")
            .publish("10A_IN13", PublicationMonth::Twelve),
        row("CheckBox9", "Anexo 10B - Relação dos Restos a Pagar Não Processados em 31/12 ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "10B")
            .module<TDmAnexo10B>()
            .handOver("TENGCLK")
            .publish("10B_IN13", PublicationMonth::Twelve)
            .status("Gerando! Anexo 10B - Relação dos Restos a Pagar Não Processados em 31/12!"),
        row("CheckBox13", "Anexo 13 - Inventário do Estoque em Almoxarifado ", Tab::IN13,
            Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13Yes)
            .observation("13", "13")
            .module<TDmAnexo13>()
            .handOver("TENGCLK")
            .publish("13_IN13", PublicationMonth::Twelve),
        row("CheckBox15", "Anexo 15 - Inventário físico-financeiro dos bens móveis ", Tab::IN13,
            Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "15")
            .module<TDmAnexo15>()
            .handOver("TENGCLK")
            .publish("15_IN13", PublicationMonth::Twelve)
            .status("Anexo 15 - Inventário físico-financeiro dos bens móveis!"),
        row("CheckBox16", "Anexo 16 - Inventário físico-financeiro dos bens imóveis ", Tab::IN13,
            Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "16")
            .module<TDmAnexo16>()
            .handOver("TENGCLK")
            .publish("16_IN13", PublicationMonth::Twelve),
        row("CheckBox18", "Anexo 18 - Quadro demonstrativo das Alterações Orçamentárias ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "18")
            .module<TDmAnexo18>()
            .handOver("TENGCL")
            .publish("18_IN13", PublicationMonth::Twelve),
        row("CheckBox18A",
            "Anexo 18A - Quadro demonstrativo das Alterações Remanejamento, Transposição e "
            "Transferência ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "18A")
            .module<TDmAnexo18A>()
            .handOver("TENGCL")
            .publish("18A_IN13A", PublicationMonth::Twelve),
        row("CheckBox22",
            "Anexo 22 - Demonstrativo das Contas Componentes do Ativo Financeiro - Realizável ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "22")
            .module<TDmAnexo22>()
            .handOver("TENGCLK")
            .publish("22_IN13", PublicationMonth::Twelve),
        row("CheckBox12",
            "Anexo 23 - Demonstrativo sintético das contas componentes do ativo permanente ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "23")
            .module<TDmAnexo23>()
            .handOver("TENGCLK")
            .publish("23_IN13", PublicationMonth::Twelve),
        row("CheckBox14",
            "Anexo 24 - Demonstrativo da conta valores inscritos no ativo permanente ", Tab::IN13,
            Section::Anuais)
            .kind(CommandKind::DataEntry24)
            .module<TDmAnexo24>()
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "24")
            .handOver("TEGCLK")
            .publish("24_IN13", PublicationMonth::Twelve),
        row("CheckBox21",
            "Anexo 25 - Demonstrativo das obras realizadas não incorporáveis ao patrimônio ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "25")
            .module<TDmAnexo25>()
            .handOver("TENGCLK")
            .publish("25_IN13", PublicationMonth::Twelve)
            .status("Gerando Anexo 25 - Demonstrativo das obras realizadas não incorporáveis ao "
                    "patrimônio"),
        row("CheckBox24",
            "Anexo 38 - Demonstrativo dos rec. financ. de conv. não repassados cujas despesas já "
            "foram empenhadas ",
            Tab::IN13, Section::Anuais)
            .monthCheck()
            .annual(AnnualQuestion::A13)
            .observation("13", "38")
            .module<TDMAnexo38>()
            .handOver("TENGCLK")
            .publish("38_IN13", PublicationMonth::Twelve),
        row("CheckBox57",
            "Anexo 12 - Receitas de Impostos e Transf. p/ calculo das aplicações em ações e "
            "serviços públicos de saúde",
            Tab::Saude, Section::Mensais)
            .monthCheck()
            .module<TDmSaude12_2005>()
            .observation("14", "12")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("12_IN22", PublicationMonth::Month)
            .status("Gerando Anexo 12 - Receitas de Impostos e Transf. p/ calculo das aplicações "
                    "em ações e serviços públicos de saúde")
            .layoutMenu("PopS12"),
        row("CheckBox58", "Anexo 13 - Despesas em ações e serviços públicos de saúde ", Tab::Saude,
            Section::Mensais)
            .refusal("Relatório permitido somente para o orgão estadual!")
            .layoutMenu("PopS13", moduleFactory<TDmSaude13_2005>()),
        row("CheckBox25",
            "Anexo 13A - Despesas em ações e serviços públicos de saúde (excluídos convênios e "
            "recursos vinculados) ",
            Tab::Saude, Section::Mensais)
            .monthCheck()
            .module<TDmSaude13_2005A>()
            .observation("17", "13A")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("13A_IN22", PublicationMonth::Month)
            .layoutMenu("PopS13", moduleFactory<TDmSaude13_2005>()),
        row("CheckBox59",
            "Anexo 14 - Despesas inscr. RP pagas recur. vinc. às ações e serviços de saúde ",
            Tab::Saude, Section::Mensais)
            .monthCheck()
            .module<TDMSaude14_2005>()
            .observation("14", "14")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("14_IN22", PublicationMonth::Month)
            .layoutMenu("PopS14"),
        row("CheckBox60",
            "Anexo 15 - Despesas inscr. RP pagas recur. arrec. exerc. subseq. às ações e serviços "
            "de saúde ",
            Tab::Saude, Section::Mensais)
            .monthCheck()
            .module<TDmSaude15_2005>()
            .observation("14", "15")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("15_IN22", PublicationMonth::Month)
            .layoutMenu("PopS15"),
        row("CheckBox61", "Anexo 16 - Despesas inscr. RP com recur. vinc. às ações de saúde ",
            Tab::Saude, Section::Anuais)
            .monthCheck()
            .module<TDmSaude16_2005>()
            .annual(AnnualQuestion::A22)
            .observation("14", "16")
            .loadsTemplate()
            .handOver("TENOKGC")
            .publish("16_IN22", PublicationMonth::Twelve)
            .layoutMenu("PopS16"),
        row("CheckBox45", "Anexo 01 - Demonstrativo das Receitas de Impostos e Transferências ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino1>()
            .observation("14", "1")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("01_IN22", PublicationMonth::Month)
            .layoutMenu("PopE1"),
        row("CheckBox46", "Anexo 02 - Despesas Pagas com Ensino Infantil - Excl. FUNDEB ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino2_2006>()
            .observation("17", "2")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("02_IN22", PublicationMonth::Month)
            .layoutMenu("PopE2"),
        row("CheckBox47",
            "Anexo 03 - Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio ",
            Tab::Educacao, Section::Mensais)
            .refusal("Relatório permitido somente para o orgão estadual!")
            .layoutMenu("PopE3", moduleFactory<TDmEnsino3_2007>()),
        row("CheckBox26",
            "Anexo 03A - Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino3A_2006>()
            .observation("14", "3A")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("03A_IN22", PublicationMonth::Month)
            .layoutMenu("PopE3", moduleFactory<TDmEnsino3_2007>()),
        row("CheckBox48",
            "Anexo 04 - Despesas Inscr. restos a pagar pagas com recursos vinculados - Excluindo "
            "FUNDEB ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino4_2005>()
            .observation("14", "4")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("04_IN22", PublicationMonth::Month)
            .layoutMenu("PopE4"),
        row("CheckBox49",
            "Anexo 05 - Despesas Inscr. restos a pagar pagas com recursos do exerc. subsequente ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino5_2005>()
            .observation("14", "5")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("05_IN22", PublicationMonth::Month)
            .layoutMenu("PopE5"),
        row("CheckBox51", "Anexo 07 - Receitas do FUNDEB ", Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino7_2005>()
            .observation("14", "7")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("07_IN22", PublicationMonth::Month)
            .layoutMenu("PopE7"),
        row("CheckBox52",
            "Anexo 08 - Despesas pagas com recursos do FUNDEB - Magistério (60% do FUNDEB) ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino8_2006>()
            .observation("14", "8")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("08_IN22", PublicationMonth::Month)
            .layoutMenu("PopE8", moduleFactory<TFrmEnsino8_2005>()),
        row("CheckBox28",
            "Anexo 08A - Despesas pagas com recursos do FUNDEB - Magistério (60% do FUNDEB) ",
            Tab::Educacao, Section::Mensais)
            .refusal("Relatório permitido somente para o orgão estadual!")
            .layoutMenu("PopE8", moduleFactory<TFrmEnsino8_2005>()),
        row("CheckBox53",
            "Anexo 09 - Despesas pagas com recursos do FUNDEB - educação básica (40% do FUNDEB) ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino9_2006>()
            .observation("14", "9")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("09_IN22", PublicationMonth::Month)
            .layoutMenu("PopE9", moduleFactory<TFrmEnsino9_2005>()),
        row("CheckBox62",
            "Anexo 09A - Despesas pagas com recursos do FUNDEB - educação básica (40% do FUNDEB) ",
            Tab::Educacao, Section::Mensais)
            .refusal("Relatório permitido somente para o orgão estadual!")
            .layoutMenu("PopE9", moduleFactory<TFrmEnsino9_2005>()),
        row("CheckBox54",
            "Anexo 10 - Despesas inscritas em restos a pagar pagos com recursos do FUNDEB ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino10_2005>()
            .observation("14", "10")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("10_IN22", PublicationMonth::Month)
            .layoutMenu("PopE10"),
        row("CheckBox27",
            "Anexo 10A - Desp. Inscritas em Restos a Pagar Pagas com Rec. FUNDEB do exerc. "
            "subsequente ",
            Tab::Educacao, Section::Mensais)
            .monthCheck()
            .module<TDmEnsino10A_2005>()
            .observation("14", "10")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("10A_IN22", PublicationMonth::Month),
        row("CheckBox50",
            "Anexo 06 - Despesas Inscr. restos a pagar com recursos vinculados - excluindo FUNDEB ",
            Tab::Educacao, Section::Anuais)
            .monthCheck()
            .module<TDmEnsino6_2005>()
            .annual(AnnualQuestion::A22)
            .observation("14", "6")
            .loadsTemplate()
            .handOver("TENOKGC")
            .publish("06_IN22", PublicationMonth::Twelve)
            .withoutConfigReport()
            .layoutMenu("PopE6"),
        row("CheckBox56", "Anexo 11 - Despesas inscritas em restos a pagar com recursos do FUNDEB ",
            Tab::Educacao, Section::Anuais)
            .monthCheck()
            .module<TDmEnsino11_2005>()
            .annual(AnnualQuestion::A22)
            .observation("14", "11")
            .loadsTemplate()
            .handOver("TENOKGC")
            .publish("11_IN22", PublicationMonth::Twelve)
            .layoutMenu("PopE11"),
        row("CheckBox63", "Anexo 11A - Demonstrativo consolidado das receitas do FUNDEB ",
            Tab::Educacao, Section::Anuais)
            .monthCheck()
            .module<TDmEnsino11A>()
            .annual(AnnualQuestion::A22)
            .observation("14", "11A")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("11A_IN22", PublicationMonth::Twelve),
        row("CheckBox64",
            "Anexo 11B - Demonstrativo consolidado da aplicação dos recursos do FUNDEB ",
            Tab::Educacao, Section::Anuais)
            .monthCheck()
            .module<TDmEnsino11B>()
            .annual(AnnualQuestion::A22)
            .observation("14", "11B")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("11B_IN22", PublicationMonth::Twelve),
        row("CheckBox65", "Anexo 11C - Demonstrativo da movimentação financeira do FUNDEB ",
            Tab::Educacao, Section::Anuais)
            .monthCheck()
            .module<TDmEnsino11C>()
            .annual(AnnualQuestion::A22)
            .observation("14", "11C")
            .loadsTemplate()
            .handOver("TENOK")
            .publish("11C_IN22", PublicationMonth::Twelve),
        row("CheckBox55", "Digitar/Importar Valores Anexos 08 e 09", Tab::Educacao,
            Section::Mensais)
            .kind(CommandKind::NoCommand),
        row("CheckBox66",
            "Quadro Simplificado para Análise da Aplicação de Recursos (Educação e Saúde)",
            Tab::Gerenciais, Section::None)
            .kind(CommandKind::Managerial)
            .monthCheck()
            .observation("99", "1")
            .module<TFrmGerAnaliseAplicacao>()
            .loadsTemplate()
            .handOver("TEGL"),
        row("CheckBox67", "Quadro Comparativo para Análise da Execução Orçamentária (Por Orgão)",
            Tab::Gerenciais, Section::None)
            .kind(CommandKind::Managerial)
            .monthCheck()
            .observation("99", "2")
            .module<TFrmGerAnaliseExecOrcOrgao>()
            .loadsTemplate()
            .handOver("TEGL"),
        row("CheckBox68", "Quadro Comparativo para Análise da Execução Orçamentária (Por Função)",
            Tab::Gerenciais, Section::None)
            .kind(CommandKind::Managerial)
            .monthCheck()
            .observation("99", "3")
            .module<TFrmGerAnaliseExecOrcFuncao>()
            .loadsTemplate()
            .handOver("TEGL"),
        row("CheckBox69", "Quadro Comparativo para Análise da Execução Orçamentária (Por Programa)",
            Tab::Gerenciais, Section::None)
            .kind(CommandKind::Managerial)
            .monthCheck()
            .observation("99", "4")
            .module<TFrmGerAnaliseExecOrcPrograma>()
            .loadsTemplate()
            .handOver("TEGL"),
    };
    // Returned by reference: the static table lives until the program ends, so this reference and
    // the pointers findCommand hands out stay valid. C++ initializes the local static once, even
    // when several threads make the first call together, and the table is const, so it never
    // changes afterwards.
    return table;
}

// A linear scan over the 57 rows in table order, comparing names exactly. Checkbox names follow no
// annex numbering: findCommand("CheckBox23") returns the Anexo 08 row and
// findCommand("CheckBox14D") returns the Anexo 14 row. Each name appears once, so the first match
// is the only one.
const Command* findCommand(const QString& checkBox) {
    // Iterates by reference, so the returned pointer points into the table and not at a loop copy.
    for (const Command& command : commandTable()) {
        if (command.checkBox == checkBox)
            return &command;
    }
    // Any name not in the table gets nullptr, so callers must test the result before use.
    return nullptr;
}

} // namespace qarvel::annexes
