/*
 * Turns whatever a command-line run throws into a logged message and a process exit code. guarded
 * runs the work and passes any exception to exitCodeForError, which calls describe to rethrow it
 * and match it by type. A stop signal that has already arrived overrides the exception, so the
 * failure of the interrupted statement is reported as the interruption. If describing the error
 * throws in turn, a fixed text is written straight to stderr.
 */
#include "cli/ErrorExit.h"

#include "cli/CliInteraction.h"
#include "cli/CliOptions.h"
#include "data/ErrorCause.h"
#include "data/StopSignals.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "report/core/ReportError.h"

#include <cstdio>
#include <new>

namespace qarvel::cli {

namespace {

// Kept as a plain char array so that fputs can print it after an allocation failure, without
// building any QString.
const char kOutOfMemory[] =
    "Memória insuficiente: o QARVEL não conseguiu reservar a memória de que precisava e parou "
    "sem concluir; nada mais foi gravado. Feche outros programas e tente novamente.\n";

int describe(std::exception_ptr error, QTextStream& log, int stopSignal) {
    // Checked before the exception is looked at: once a signal has arrived, whatever the
    // interrupted statement threw is reported as the stop.
    if (stopSignal != 0)
        return interruptedExit(log, stopSignal);
    try {
        // Rethrowing lets the catch clauses below choose by type; they are tried in order, so each
        // one sees only what the earlier clauses did not catch.
        std::rethrow_exception(error);
    } catch (const data::Interrupted& interrupted) {
        return interruptedExit(log, interrupted.signal());
    } catch (const UnansweredQuestion& unanswered) {
        const data::Message& question = unanswered.question();
        log << QStringLiteral("O programa perguntou \"%1\" (%2), e nenhuma opção responde: use "
                              "--resposta %2=sim ou --resposta %2=nao.")
                   .arg(question.text, question.id)
            << Qt::endl;
        // The run needed an answer that no option gave, so the fix lies in the arguments.
        return BadArgument;
    } catch (const data::TerminateProgram& terminate) {
        // Its message was shown before it was thrown.
        return terminate.cause() == data::TerminateProgram::Cause::Configuration
                   ? ConfigurationError
                   : DatabaseError;
    } catch (const fb::FirebirdError& firebird) {
        log << QStringLiteral("Erro do banco de dados: ") << data::explainFirebirdError(firebird)
            << Qt::endl;
        return DatabaseError;
    } catch (const data::AppError& application) {
        log << application.text() << Qt::endl;
        return OtherError;
    } catch (const report::ReportError& report) {
        log << report.text() << Qt::endl;
        return OtherError;
    } catch (const std::bad_alloc&) {
        // Flushed first so that the buffered log text comes out ahead of the fixed message written
        // directly to stderr.
        log.flush();
        std::fputs(kOutOfMemory, stderr);
        return OtherError;
    } catch (const std::exception& other) {
        log << QStringLiteral("Erro interno do QARVEL, que parou sem concluir: ")
            << QString::fromLocal8Bit(other.what()) << Qt::endl;
        return OtherError;
    } catch (...) {
        log << QStringLiteral("Erro interno desconhecido: o QARVEL parou sem concluir.")
            << Qt::endl;
        return OtherError;
    }
}

} // namespace

int interruptedExit(QTextStream& log, int signal) {
    log << QStringLiteral("Interrompido por %1: o QARVEL parou no primeiro ponto seguro e nada "
                          "foi publicado depois do sinal.")
               .arg(data::StopSignals::signalName(signal))
        << Qt::endl;
    // The exit code depends on which signal stopped the run.
    return data::StopSignals::exitCode(signal);
}

int exitCodeForError(std::exception_ptr error, QTextStream& log, int stopSignal) {
    try {
        return describe(error, log, stopSignal);
    } catch (...) {
        // Telling the error failed too (memory again): the plain text needs nothing more.
        std::fputs(kOutOfMemory, stderr);
        return OtherError;
    }
}

int guarded(QTextStream& log, const data::StopSignals* stop, const std::function<int()>& work) {
    try {
        return work();
    } catch (...) {
        // A null stop passes 0, which means no signal, so describe skips the override.
        return exitCodeForError(std::current_exception(), log, stop ? stop->signal() : 0);
    }
}

} // namespace qarvel::cli
