#pragma once

#include <QString>

namespace qarvel::pcasp {

// An expense economic category ("3.1.90.11.01"): category, group, modality, element,
// sub-element, and whatever follows run together as the detail.
class TCatec {
public:
    explicit TCatec(const QString& code);

    QString Categoria;
    QString Grupo;
    QString Modalidade;
    QString Elemento;
    QString Desdobro;
    QString Subdesdobro;

    // The dotted form; the sub-element and the detail only when present.
    QString ToString() const;
    // The parts run together, then the detail or else the state's default sub-element zeros.
    QString ToString(const QString& estado) const;
};

} // namespace qarvel::pcasp
