#pragma once

#include "data/Interaction.h"

#include <QString>

namespace qarvel::data {

enum class DialogKind { Warning, Error, Information, Confirmation, Custom };

// A when the condition holds, otherwise B.
QString EscolheTexto(bool condition, const QString& a, const QString& b);

// A standard message dialog titled after its kind; returns the button pressed. A question
// (more than one button) carries its id.
MessageButton Mensagem(Interaction& ui, const QString& text, DialogKind kind,
                       MessageButtons buttons, const QString& id = QString());
void MensagemOK(Interaction& ui, const QString& text, DialogKind kind);

// Days of a month (1 to 12) of a year; month 0 counts as the December before.
int DiasDoMes(int month, int year);

// The integer in `text` without leading zeros, left-padded with "0" to `width`; a longer
// number is kept whole. A text that is not an integer throws a conversion AppError.
QString ZerosEsquerda(const QString& text, int width);

// The program version as four numbers joined by points; with a prefix:
// prefix + " (" + version + ")".
QString VersaoArquivo(const QString& prefix, const QString& version);

// Normalises a typed register value for files: "C" plain characters, "I" digits only,
// "V" amount with two decimals and a point, "N" number text; another kind returns the text.
// "V" with a text that is not a number throws a conversion AppError.
QString NormalizaCampo(const QString& kind, const QString& text);

} // namespace qarvel::data
