/*
 * Holds the fixed list of check-box commands the main window offers and the lookups over it.
 * commandTable() builds the rows once and keeps them for the rest of the run; findCommand()
 * searches them by component name and returns a pointer into that same list, so its result stays
 * valid as long as the program runs. title() and tabCaption() turn a row's caption and tab into
 * display text. Within each tab the monthly rows mostly come before the annual ones, and the
 * managerial reports close the list.
 */
#include "annexes/common/CommandTable.h"

namespace qarvel::annexes {

// Most captions in the table end with a blank, which the title drops: "Anexo 03 - Conciliação
// Bancária " gives "Anexo 03 - Conciliação Bancária". Captions without one, such as the managerial
// rows, come back unchanged, and an empty caption gives an empty title.
QString Command::title() const {
    QString text = caption;
    // Loops rather than chopping once, so any number of trailing blanks all go; only the space
    // character counts, not tabs or other white space.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The vector is a function-local static, built on the first call and returned by reference on
// every later one; since it is const and never rebuilt, references and pointers into it stay valid
// for the whole run.
const std::vector<Command>& commandTable() {
    using S = Section;
    // Each row sets only the component name, the caption, the tab and the section by aggregate
    // initialisation, and every other member keeps its default value. Rows are not sorted by annex
    // number or by component name: the education Anexo 06 (CheckBox50) sits among the annual rows
    // after Anexo 10A, and the monthly CheckBox55 comes after the annual education rows, so a
    // caller walking the table sees them in this written order.
    static const std::vector<Command> table{
        // IN 013/2004, monthly.
        {QStringLiteral("CheckBox1"), QStringLiteral("Anexo 01 - Balancete do Razão "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox2"),
         QStringLiteral("Anexo 02 - Demonstrativo Analítico da Conta Bancos "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox3"), QStringLiteral("Anexo 03 - Conciliação Bancária "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox4"),
         QStringLiteral("Anexo 04 - Comparativo da Receita Orçada com a Arrecadada "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox5"),
         QStringLiteral("Anexo 05 - Demonstrativo da Evolução e Execução Orçamentária "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox6"),
         QStringLiteral("Anexo 06 - Rol de Contratos, Licitações, Justificativas de Dispensas ou "
                        "Inexigibilidade "),
         Tab::IN13, S::Mensais},
        {QStringLiteral("CheckBox23"),
         QStringLiteral(
             "Anexo 08 - Rol de Responsáveis por Desvios, Alcances e Pagamentos Indevidos "),
         Tab::IN13, S::Mensais},
        {QStringLiteral("CheckBox8"),
         QStringLiteral("Anexo 09 - Relação dos Adiantamentos e Diárias Concedidas "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox70"),
         QStringLiteral("Anexo 12 - Demonstrativo da Dívida Fundada Interna e Externa "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox14D"),
         QStringLiteral(
             "Anexo 14 - Demonstrativo de Incorporações, Baixas e Cessões de Bens Permanentes "),
         Tab::IN13, S::Mensais},
        {QStringLiteral("CheckBox17"),
         QStringLiteral("Anexo 17 - Relação de Pagamentos Efetuados no Mês "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox19"),
         QStringLiteral("Anexo 19 - Relação de Pagamentos Efetuados no Mês "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox20"),
         QStringLiteral("Anexo 20 - Quadro Demonstrativo da Despesa com Pessoal "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CkVereadores"),
         QStringLiteral("Anexo 21 - Quadro Demonstrativo dos Subsídios dos Vereadores "), Tab::IN13,
         S::Mensais},
        {QStringLiteral("CheckBox7"),
         QStringLiteral(
             "Anexo 26 - Relação dos Repasses Efetuados às Emp. Púb. e Soc. de Economia Mista "),
         Tab::IN13, S::Mensais},
        {QStringLiteral("CheckBox11"),
         QStringLiteral("Anexo 27 - Relação dos Repasses Recebidos do Poder Executivo "), Tab::IN13,
         S::Mensais},
        // IN 013/2004, annual.
        {QStringLiteral("CheckBox10"),
         QStringLiteral("Anexo 10A - Relação dos Restos a Pagar Processados em 31/12 "), Tab::IN13,
         S::Anuais},
        {QStringLiteral("CheckBox9"),
         QStringLiteral("Anexo 10B - Relação dos Restos a Pagar Não Processados em 31/12 "),
         Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox13"),
         QStringLiteral("Anexo 13 - Inventário do Estoque em Almoxarifado "), Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox15"),
         QStringLiteral("Anexo 15 - Inventário físico-financeiro dos bens móveis "), Tab::IN13,
         S::Anuais},
        {QStringLiteral("CheckBox16"),
         QStringLiteral("Anexo 16 - Inventário físico-financeiro dos bens imóveis "), Tab::IN13,
         S::Anuais},
        {QStringLiteral("CheckBox18"),
         QStringLiteral("Anexo 18 - Quadro demonstrativo das Alterações Orçamentárias "), Tab::IN13,
         S::Anuais},
        {QStringLiteral("CheckBox18A"),
         QStringLiteral("Anexo 18A - Quadro demonstrativo das Alterações Remanejamento, "
                        "Transposição e Transferência "),
         Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox22"),
         QStringLiteral(
             "Anexo 22 - Demonstrativo das Contas Componentes do Ativo Financeiro - Realizável "),
         Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox12"),
         QStringLiteral(
             "Anexo 23 - Demonstrativo sintético das contas componentes do ativo permanente "),
         Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox14"),
         QStringLiteral("Anexo 24 - Demonstrativo da conta valores inscritos no ativo permanente "),
         Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox21"),
         QStringLiteral(
             "Anexo 25 - Demonstrativo das obras realizadas não incorporáveis ao patrimônio "),
         Tab::IN13, S::Anuais},
        {QStringLiteral("CheckBox24"),
         QStringLiteral("Anexo 38 - Demonstrativo dos rec. financ. de conv. não repassados cujas "
                        "despesas já foram empenhadas "),
         Tab::IN13, S::Anuais},
        // IN 022/2007, health.
        {QStringLiteral("CheckBox57"),
         QStringLiteral("Anexo 12 - Receitas de Impostos e Transf. p/ calculo das aplicações em "
                        "ações e serviços públicos de saúde"),
         Tab::Saude, S::Mensais},
        {QStringLiteral("CheckBox58"),
         QStringLiteral("Anexo 13 - Despesas em ações e serviços públicos de saúde "), Tab::Saude,
         S::Mensais},
        {QStringLiteral("CheckBox25"),
         QStringLiteral("Anexo 13A - Despesas em ações e serviços públicos de saúde (excluídos "
                        "convênios e recursos vinculados) "),
         Tab::Saude, S::Mensais},
        {QStringLiteral("CheckBox59"),
         QStringLiteral(
             "Anexo 14 - Despesas inscr. RP pagas recur. vinc. às ações e serviços de saúde "),
         Tab::Saude, S::Mensais},
        {QStringLiteral("CheckBox60"),
         QStringLiteral("Anexo 15 - Despesas inscr. RP pagas recur. arrec. exerc. subseq. às ações "
                        "e serviços de saúde "),
         Tab::Saude, S::Mensais},
        {QStringLiteral("CheckBox61"),
         QStringLiteral("Anexo 16 - Despesas inscr. RP com recur. vinc. às ações de saúde "),
         Tab::Saude, S::Anuais},
        // IN 022/2007, education.
        {QStringLiteral("CheckBox45"),
         QStringLiteral("Anexo 01 - Demonstrativo das Receitas de Impostos e Transferências "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox46"),
         QStringLiteral("Anexo 02 - Despesas Pagas com Ensino Infantil - Excl. FUNDEB "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox47"),
         QStringLiteral(
             "Anexo 03 - Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox26"),
         QStringLiteral(
             "Anexo 03A - Despesas Pagas com Manut. e Desenv. do Ensino Fundamental/Médio "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox48"),
         QStringLiteral("Anexo 04 - Despesas Inscr. restos a pagar pagas com recursos vinculados - "
                        "Excluindo FUNDEB "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox49"),
         QStringLiteral(
             "Anexo 05 - Despesas Inscr. restos a pagar pagas com recursos do exerc. subsequente "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox51"), QStringLiteral("Anexo 07 - Receitas do FUNDEB "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox52"),
         QStringLiteral(
             "Anexo 08 - Despesas pagas com recursos do FUNDEB - Magistério (60% do FUNDEB) "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox28"),
         QStringLiteral(
             "Anexo 08A - Despesas pagas com recursos do FUNDEB - Magistério (60% do FUNDEB) "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox53"),
         QStringLiteral(
             "Anexo 09 - Despesas pagas com recursos do FUNDEB - educação básica (40% do FUNDEB) "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox62"),
         QStringLiteral("Anexo 09A - Despesas pagas com recursos do FUNDEB - educação básica (40% "
                        "do FUNDEB) "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox54"),
         QStringLiteral(
             "Anexo 10 - Despesas inscritas em restos a pagar pagos com recursos do FUNDEB "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox27"),
         QStringLiteral("Anexo 10A - Desp. Inscritas em Restos a Pagar Pagas com Rec. FUNDEB do "
                        "exerc. subsequente "),
         Tab::Educacao, S::Mensais},
        {QStringLiteral("CheckBox50"),
         QStringLiteral("Anexo 06 - Despesas Inscr. restos a pagar com recursos vinculados - "
                        "excluindo FUNDEB "),
         Tab::Educacao, S::Anuais},
        {QStringLiteral("CheckBox56"),
         QStringLiteral("Anexo 11 - Despesas inscritas em restos a pagar com recursos do FUNDEB "),
         Tab::Educacao, S::Anuais},
        {QStringLiteral("CheckBox63"),
         QStringLiteral("Anexo 11A - Demonstrativo consolidado das receitas do FUNDEB "),
         Tab::Educacao, S::Anuais},
        {QStringLiteral("CheckBox64"),
         QStringLiteral(
             "Anexo 11B - Demonstrativo consolidado da aplicação dos recursos do FUNDEB "),
         Tab::Educacao, S::Anuais},
        {QStringLiteral("CheckBox65"),
         QStringLiteral("Anexo 11C - Demonstrativo da movimentação financeira do FUNDEB "),
         Tab::Educacao, S::Anuais},
        {QStringLiteral("CheckBox55"), QStringLiteral("Digitar/Importar Valores Anexos 08 e 09"),
         Tab::Educacao, S::Mensais},
        // Managerial reports (tab hidden at start).
        {QStringLiteral("CheckBox66"),
         QStringLiteral(
             "Quadro Simplificado para Análise da Aplicação de Recursos (Educação e Saúde)"),
         Tab::Gerenciais, S::None},
        {QStringLiteral("CheckBox67"),
         QStringLiteral("Quadro Comparativo para Análise da Execução Orçamentária (Por Orgão)"),
         Tab::Gerenciais, S::None},
        {QStringLiteral("CheckBox68"),
         QStringLiteral("Quadro Comparativo para Análise da Execução Orçamentária (Por Função)"),
         Tab::Gerenciais, S::None},
        {QStringLiteral("CheckBox69"),
         QStringLiteral("Quadro Comparativo para Análise da Execução Orçamentária (Por Programa)"),
         Tab::Gerenciais, S::None},
    };
    return table;
}

// Linear search in table order with an exact, case-sensitive comparison, so "checkbox5" matches
// nothing. If two rows shared a name the first would win. The pointer refers into the static table
// and is not owned by the caller.
const Command* findCommand(const QString& checkBox) {
    for (const Command& command : commandTable()) {
        if (command.checkBox == checkBox)
            return &command;
    }
    // Null for any name no row uses, including an empty one.
    return nullptr;
}

// The health and education tabs share the IN 022/2007 prefix and differ only in their suffix.
QString tabCaption(Tab tab) {
    switch (tab) {
    case Tab::IN13:
        return QStringLiteral("Inst. Normativa 013/2004");
    case Tab::Saude:
        return QStringLiteral("Inst. Normativa 022/2007 - Saúde");
    case Tab::Educacao:
        return QStringLiteral("Inst. Normativa 022/2007 - Educação");
    case Tab::Gerenciais:
        return QStringLiteral("Gerenciais");
    }
    // Reached only for a value outside the four enumerators, such as one made by a cast; the
    // caller then gets an empty caption.
    return QString();
}

} // namespace qarvel::annexes
