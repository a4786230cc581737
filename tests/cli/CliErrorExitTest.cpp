/*
 * Drives the command line's error handling in-process: each row of a table is a thrown value,
 * captured as an exception_ptr, which exitCodeForError must turn into an exit code while writing
 * its message to a log stream or to stderr. A second test checks that guarded passes a callable's
 * own return value through, or turns a thrown UnansweredQuestion into BadArgument along with a
 * hint on how to answer the question. The log stream and stderr are joined into one string, so a
 * row does not depend on which of the two the handler writes to. Rows with an empty message prove
 * that nothing at all was written.
 */
#include "cli/CliInteraction.h"
#include "cli/CliOptions.h"
#include "cli/ErrorExit.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "report/core/ReportError.h"

#include <gtest/gtest.h>

#include <ibase.h>
#include <signal.h>

#include <new>
#include <stdexcept>

using namespace qarvel;

// Whatever a run throws ends in one handler, with a Portuguese message and its exit code.
TEST(CliErrorExit, EveryFailureHasItsMessageAndExitCode) {
    const struct {
        const char* name;
        std::exception_ptr error;
        // The signal the run had already received when the error reached the handler, zero for
        // none; with SIGINT a Firebird cancellation counts as that interruption and exits 128 plus
        // the signal, 130 on Linux where SIGINT is 2.
        int stopSignal;
        int exitCode;
        const char* message; // contained in what is written; empty: nothing more is written
    } cases[] = {
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), 0, cli::OtherError,
         "Memória insuficiente: o QARVEL não conseguiu reservar a memória de que precisava"},
        {"a library's error", std::make_exception_ptr(std::length_error("vector::reserve")), 0,
         cli::OtherError, "Erro interno do QARVEL, que parou sem concluir: vector::reserve"},
        {"something that is no error class", std::make_exception_ptr(42), 0, cli::OtherError,
         "Erro interno desconhecido: o QARVEL parou sem concluir."},
        {"a conflict with another workstation",
         std::make_exception_ptr(
             fb::FirebirdError("lock time-out on wait transaction\nobject TAB_TRANSP_WEB is in use",
                               {isc_lock_timeout, isc_obj_in_use}, -901)),
         0, cli::DatabaseError,
         "Erro do banco de dados: Conflito com outra estação de trabalho: o que esta operação "
         "precisa gravar está em uso por outra estação e não foi liberado a tempo. Tente "
         "novamente em instantes.\nMensagem do Firebird: lock time-out on wait transaction"},
        {"a full disk on the server",
         std::make_exception_ptr(fb::FirebirdError(
             "I/O error during \"write\" operation for file \"/srv/VORN2023.FDB\"\nError while "
             "trying to write to file\nNo space left on device",
             {isc_io_error, isc_io_write_err}, -902, {"write", "/srv/VORN2023.FDB"},
             {{fb::SystemError::Origin::Unix, 28}})),
         0, cli::DatabaseError,
         "Erro do banco de dados: Disco cheio no servidor de banco de dados.\nMensagem do "
         "Firebird: I/O error"},
        {"the missing configuration file",
         std::make_exception_ptr(
             data::TerminateProgram(data::TerminateProgram::Cause::Configuration)),
         0, cli::ConfigurationError, ""},
        {"a database that does not open", std::make_exception_ptr(data::TerminateProgram()), 0,
         cli::DatabaseError, ""},
        {"a report that does not load",
         std::make_exception_ptr(report::ReportError("O modelo está danificado.")), 0,
         cli::OtherError, "O modelo está danificado."},
        {"a stop signal at a safe point", std::make_exception_ptr(data::Interrupted(SIGTERM)), 0,
         128 + SIGTERM, "Interrompido por SIGTERM"},
        {"the statement a stop signal interrupted",
         std::make_exception_ptr(
             fb::FirebirdError("operation was cancelled", {isc_cancelled}, -901)),
         SIGINT, 128 + SIGINT, "Interrompido por SIGINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString written;
        QTextStream log(&written);
        // stderr is captured around the call because the handler may write there rather than to
        // log; both are merged below, so one check covers either stream.
        testing::internal::CaptureStderr();
        EXPECT_EQ(cli::exitCodeForError(c.error, log, c.stopSignal), c.exitCode);
        // QTextStream buffers its output; without this flush, text written to log may not have
        // reached `written` yet when it is searched.
        log.flush();
        written += QString::fromUtf8(testing::internal::GetCapturedStderr().c_str());
        // A non-empty message only has to appear somewhere in the output; an empty one requires
        // that neither stream received anything.
        if (*c.message)
            EXPECT_TRUE(written.contains(QString::fromUtf8(c.message))) << written.toStdString();
        else
            EXPECT_TRUE(written.isEmpty()) << written.toStdString();
    }
}

TEST(CliErrorExit, GuardedRunsReturnTheirCodeOrTheHandlersOne) {
    QString written;
    QTextStream log(&written);
    // A callable that returns normally gives back its own value, 3 here, untouched by the handler.
    EXPECT_EQ(cli::guarded(log, nullptr, [] { return 3; }), 3);
    EXPECT_EQ(cli::guarded(log, nullptr,
                           []() -> int {
                               // The Message's last field, "pergunta", is the name the expected
                               // hint uses in --resposta pergunta=sim, telling the user how to
                               // answer the question on a later run.
                               throw cli::UnansweredQuestion(data::Message{
                                   "ATENÇÃO", "Pergunta?", data::MessageIcon::Question,
                                   data::MessageButtons::YesNo, data::MessageButton::No,
                                   "pergunta"});
                           }),
              cli::BadArgument);
    log.flush();
    EXPECT_TRUE(written.contains("--resposta pergunta=sim")) << written.toStdString();
}
