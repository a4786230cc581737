/*
 * Turns the command-line arguments into CliOptions and checks that they describe one runnable
 * request; it also builds the help text and the annex listing. parseOptions walks the arguments
 * once, consuming the next argument for each valued option and filling the options and answers. It
 * validates combinations only after the loop, so an error found in the walk is reported before any
 * combination error. Named answer options come from CliInteraction::namedQuestions, so the parser
 * and the interaction share one list of option names and question ids.
 */
#include "cli/CliOptions.h"

#include "annexes/CommandTable.h"

#include <QDate>
#include <QRegularExpression>

namespace qarvel::cli {

namespace {

// Options that consume the following argument; any option not listed is a flag or, if unknown, an
// error.
bool takesValue(const QString& option) {
    static const QStringList valued{
        QStringLiteral("--pasta"), QStringLiteral("--mes"),     QStringLiteral("--entidade"),
        QStringLiteral("--grupo"), QStringLiteral("--codigo"),  QStringLiteral("--observacao"),
        QStringLiteral("--pdf"),   QStringLiteral("--csv"),     QStringLiteral("--texto"),
        QStringLiteral("--xlsx"),  QStringLiteral("--pacote"),  QStringLiteral("--lote"),
        QStringLiteral("--hoje"),  QStringLiteral("--resposta")};
    return valued.contains(option);
}

// Empty when the argument is not a named answer option such as --anual or --publicar.
QString namedQuestionId(const QString& option) {
    for (const CliInteraction::NamedQuestion& named : CliInteraction::namedQuestions()) {
        if (named.option == option)
            return named.id;
    }
    return QString();
}

} // namespace

// Usage text shown for --ajuda; its exit code table repeats the ExitCode values, so a change to
// one needs the other.
QString helpText() {
    return QStringLiteral(
        "Uso: qarvel-cli [opções] <anexo>\n"
        "     qarvel-cli [opções] --lote <pasta> --mes <n>\n"
        "     qarvel-cli [opções] --verificar --mes <n>\n"
        "     qarvel-cli [opções] --historico --mes <n> [<anexo>]\n"
        "     qarvel-cli [opções] --pacote <pasta> --mes <n>\n"
        "\n"
        "Gera um anexo sem janelas, pelo mesmo caminho da janela principal. <anexo> é o nome da\n"
        "caixa de seleção (CheckBox5) ou o código de publicação (05_IN13); --listar mostra todos.\n"
        "Os Anexos 06, 21 e 24 saem dos arquivos digitados no QARVEL (ROIN13TC06.XML,\n"
        "VEREADOR_RO.XML e ROIN13TC24.XML, na pasta do exercício); a linha de comando só os lê.\n"
        "\n"
        "Seleção:\n"
        "  --mes <1-12>            mês de referência\n"
        "  --entidade <código>     somente esta entidade (padrão: todas)\n"
        "  --grupo <código>        grupo de vínculo (também busca o ordenador da despesa)\n"
        "  --codigo <código>       código de vínculo\n"
        "  --pasta <pasta>         pasta com VORN.INI e CONFIG.INI (padrão: a do programa)\n"
        "\n"
        "Respostas (sem a opção, a resposta é Não):\n"
        "  --anual                 gera um anexo anual fora de dezembro\n"
        "  --zeradas               imprime contas com saldo zerado (Anexo 02)\n"
        "  --remanejamentos        imprime os remanejamentos (Anexo 18)\n"
        "  --publicar              publica no Portal da Transparência; um mês já publicado\n"
        "                          mostra o que mudou e só é republicado com\n"
        "                          --resposta republicar=sim\n"
        "  --resposta <id>=sim|nao responde a pergunta de código <id>; uma pergunta sem\n"
        "                          resposta encerra o programa com o código 2\n"
        "  --observacao <texto>    observação do mês impressa no anexo\n"
        "  --salvar-observacao     grava a observação no banco de dados\n"
        "\n"
        "Saídas:\n"
        "  --pdf <arquivo>         o relatório em PDF\n"
        "  --csv <arquivo>         as linhas do relatório, com as colunas calculadas e os totais\n"
        "  --xlsx <arquivo>        as mesmas linhas numa planilha do Excel, valores como números\n"
        "  --texto <arquivo>       as páginas como texto, uma linha por texto impresso\n"
        "                          (um dispositivo ou pipe, como /dev/stdout, é gravado\n"
        "                          diretamente)\n"
        "  --lote <pasta>          todos os anexos mensais do mês, em PDF e CSV, nesta pasta\n"
        "                          (o Anexo 06 quando o seu arquivo existe)\n"
        "  --pacote <pasta>        o pacote do mês: cada anexo em PDF, CSV e XLSX, um PDF único\n"
        "                          com capa e índice (PACOTE_<ano>_<mês>.PDF) e o resumo\n"
        "                          RESUMO.CSV; em dezembro também os anexos anuais, e os Anexos\n"
        "                          06, 21 e 24 quando os seus arquivos existem. Perguntas sem\n"
        "                          --resposta ficam com a resposta padrão; nada é publicado sem\n"
        "                          --publicar. A pasta só recebe o pacote completo: até o fim ele\n"
        "                          é gravado em <pasta>.incompleto\n"
        "  --hoje <dd/mm/aaaa>     data impressa nos relatórios\n"
        "  --sql                   mostra os comandos SQL de cada anexo (com --verificar,\n"
        "                          os de cada verificação)\n"
        "  --verificar             confere os anexos do mês entre si (débitos e créditos,\n"
        "                          saldo bancário, pagamentos, receita, bases da educação e\n"
        "                          da saúde, saldo do FUNDEB) e os percentuais mínimos de\n"
        "                          aplicação; mostra os\n"
        "                          dois valores de cada verificação e a diferença\n"
        "  --historico             lista as publicações do mês (de um anexo, se informado):\n"
        "                          quando, por quem, seleção, SHA-256 e a cópia guardada\n"
        "  --listar                lista os anexos\n"
        "  --ajuda, -h             esta ajuda\n"
        "\n"
        "Códigos de saída:\n"
        "  0    sucesso\n"
        "  2    argumento inválido\n"
        "  3    anexo recusado ou não gerado\n"
        "  4    erro do banco de dados\n"
        "  5    outro erro (arquivos, memória)\n"
        "  6    configuração ausente ou inválida: VORN.INI ou a pasta de --pasta\n"
        "  7    anexo gerado, mas não publicado: o PDF e a tabela ficaram como estavam\n"
        "  8    uma verificação entre anexos encontrou diferença ou mínimo não atingido\n"
        "       (--verificar, ou o pacote gravado com ela)\n"
        "  9    pacote gravado sem um ou mais anexos: o RESUMO.CSV diz quais e por quê\n"
        "  130  interrompido por SIGINT (Ctrl+C); 143 interrompido por SIGTERM. O programa para\n"
        "       no primeiro ponto seguro e nada é publicado depois do sinal.\n");
}

std::optional<QString> parseOptions(const QStringList& arguments, CliOptions& options) {
    // A later valued option overwrites an earlier one of the same name: "--mes 2 --mes 5" leaves
    // month 5.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString value;
        // The value is taken before the option is matched, so whatever follows is the value, even
        // text starting with '-': "--observacao -x" stores "-x".
        if (takesValue(argument)) {
            // A valued option given as the last argument has nothing to take.
            if (i + 1 >= arguments.size())
                return QStringLiteral("A opção %1 precisa de um valor.").arg(argument);
            value = arguments[++i];
        }
        // --help is accepted alongside the Portuguese names, though the help text does not list
        // it.
        if (argument == QLatin1String("--ajuda") || argument == QLatin1String("-h") ||
            argument == QLatin1String("--help")) {
            options.help = true;
        } else if (argument == QLatin1String("--listar")) {
            options.list = true;
        } else if (argument == QLatin1String("--pasta")) {
            options.programFolder = value;
        } else if (argument == QLatin1String("--mes")) {
            bool ok = false;
            // toInt fails on anything but a whole number, so "3a" and an empty value are rejected
            // just like 0 or 13.
            options.month = value.toInt(&ok);
            if (!ok || options.month < 1 || options.month > 12)
                return QStringLiteral("Mês inválido: \"%1\". Informe um número de 1 a 12.")
                    .arg(value);
        } else if (argument == QLatin1String("--entidade")) {
            options.entity = value;
        } else if (argument == QLatin1String("--grupo")) {
            options.vingrupo = value;
        } else if (argument == QLatin1String("--codigo")) {
            options.vincodigo = value;
        } else if (argument == QLatin1String("--observacao")) {
            // The text only replaces the observation the interaction hands out; it is saved only
            // with --salvar-observacao.
            options.answers.observation = value;
        } else if (argument == QLatin1String("--salvar-observacao")) {
            options.answers.saveObservation = true;
        } else if (const QString id = namedQuestionId(argument); !id.isEmpty()) {
            options.answers.questions.insert(id, true);
        } else if (argument == QLatin1String("--resposta")) {
            // The id is the text before the first '=' and the answer everything after it:
            // "republicar=sim" answers Yes and "x=NAO" or "x=não" answers No, while "x" or
            // "x=b=sim" is rejected.
            const QString id = value.section(u'=', 0, 0).trimmed();
            const QString answer = value.section(u'=', 1).trimmed().toLower();
            if (id.isEmpty() || (answer != QLatin1String("sim") && answer != QLatin1String("nao") &&
                                 answer != QStringLiteral("não")))
                return QStringLiteral("Resposta inválida: \"%1\". Use --resposta <id>=sim ou "
                                      "<id>=nao.")
                    .arg(value);
            // A repeated id keeps its last answer.
            options.answers.questions.insert(id, answer == QLatin1String("sim"));
        } else if (argument == QLatin1String("--historico")) {
            options.history = true;
        } else if (argument == QLatin1String("--verificar")) {
            // --verificar is a run of its own, counted together with the annex, --lote and
            // --pacote below.
            options.verify = true;
        } else if (argument == QLatin1String("--sql")) {
            // --sql is kept in the answers, so the interaction decides whether SQL listings reach
            // the log.
            options.answers.showSql = true;
        } else if (argument == QLatin1String("--pdf")) {
            options.pdf = value;
        } else if (argument == QLatin1String("--csv")) {
            options.csv = value;
        } else if (argument == QLatin1String("--texto")) {
            options.dump = value;
        } else if (argument == QLatin1String("--xlsx")) {
            options.xlsx = value;
        } else if (argument == QLatin1String("--pacote")) {
            options.packageFolder = value;
        } else if (argument == QLatin1String("--lote")) {
            options.batchFolder = value;
        } else if (argument == QLatin1String("--hoje")) {
            // Only the dd/MM/yyyy form parses; a valid date is stored at 12:00 of that day.
            const QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
            if (!date.isValid())
                return QStringLiteral("Data inválida: \"%1\". Use dd/mm/aaaa.").arg(value);
            options.printTime = QDateTime(date, QTime(12, 0));
        } else if (argument.startsWith(u'-')) {
            return QStringLiteral("Opção desconhecida: %1. Veja --ajuda.").arg(argument);
        } else if (options.command.isEmpty()) {
            options.command = argument;
        } else {
            return QStringLiteral("Informe um anexo só: \"%1\" e \"%2\".")
                .arg(options.command, argument);
        }
    }
    // Help and listing skip every later check, so --ajuda with incomplete options still succeeds.
    if (options.help || options.list)
        return std::nullopt;
    // History needs only a month; an annex name may narrow it, and neither the output rule nor the
    // one-run rule below applies.
    if (options.history) {
        if (options.month == 0)
            return QStringLiteral("O histórico precisa do mês: --mes <1-12>.");
        return std::nullopt;
    }
    // Exactly one kind of run must be asked for: an annex, --lote, --pacote or --verificar. An
    // annex with --verificar counts 2 and an empty request counts 0, and both are rejected.
    const int runs = int(!options.command.isEmpty()) + int(!options.batchFolder.isEmpty()) +
                     int(!options.packageFolder.isEmpty()) + int(options.verify);
    if (runs != 1)
        return QStringLiteral("Informe um anexo, --lote <pasta>, --pacote <pasta> ou --verificar, "
                              "só um deles. Veja --ajuda.");
    // Verification, batch and package all need the month; a single annex is checked for one in the
    // session, only when its command requires it.
    if (options.verify && options.month == 0)
        return QStringLiteral("A verificação precisa do mês: --mes <1-12>.");
    if (!options.batchFolder.isEmpty() && options.month == 0)
        return QStringLiteral("O lote precisa do mês: --mes <1-12>.");
    if (!options.packageFolder.isEmpty() && options.month == 0)
        return QStringLiteral("O pacote precisa do mês: --mes <1-12>.");
    // A single annex needs a file output or a Yes to the publish question; the other kinds of run
    // are not held to this.
    if (!options.command.isEmpty() && options.pdf.isEmpty() && options.csv.isEmpty() &&
        options.xlsx.isEmpty() && options.dump.isEmpty() &&
        !options.answers.questions.value(data::question::Publish))
        return QStringLiteral(
            "Informe ao menos uma saída: --pdf, --csv, --xlsx, --texto ou --publicar.");
    // The group reaches a SQL LIKE in the session, so only digits are accepted; the entity and the
    // link code are not checked here.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!options.vingrupo.isEmpty() && !digits.match(options.vingrupo).hasMatch())
        return QStringLiteral("Grupo de vínculo inválido: \"%1\". Informe só algarismos.")
            .arg(options.vingrupo);
    return std::nullopt;
}

QString commandListing() {
    // One tab-separated line per command, in table order; entries of kind NoCommand are left out.
    QString text;
    for (const annexes::Command& command : annexes::commandTable()) {
        if (command.kind == annexes::CommandKind::NoCommand)
            continue;
        QString note;
        // A refusal's reason wins over the other notes, and the managerial note appears only on an
        // available command.
        if (command.kind == annexes::CommandKind::Refusal)
            note = QStringLiteral(" (recusado: ") + command.refusal.trimmed() + u')';
        else if (!command.available())
            note = QStringLiteral(" (ainda não disponível nesta versão)");
        else if (command.kind == annexes::CommandKind::Managerial)
            note = QStringLiteral(" (gerencial: não é publicado)");
        text += command.checkBox + u'\t' + command.publicationCode + u'\t' + command.title() +
                note + u'\n';
    }
    return text;
}

} // namespace qarvel::cli
