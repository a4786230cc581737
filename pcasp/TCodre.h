#pragma once

#include <QString>

namespace qarvel::pcasp {

// A revenue code as the accounting database writes it, dotted or not.
class TCodre {
public:
    explicit TCodre(const QString& code) : Codre(code) {}

    QString Codre;

    // The digits the state's revenue table keeps in that year: the code without dots, cut
    // to 8, 10, 12, 14 or 16 characters.
    QString ToString(const QString& estado, int exercicio) const;

    static int digits(const QString& estado, int exercicio);
};

} // namespace qarvel::pcasp
