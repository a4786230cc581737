/*
 * Works out how many digits of a revenue code a state's table keeps in a given year by picking one
 * of four year tables and searching it for the state. It then cuts the undotted code to that
 * length.
 */
#include "pcasp/TCodre.h"

#include <QStringList>

namespace qarvel::pcasp {

namespace {

struct Length {
    int digits;
    const char* states;
};

// The tables changed in 2018, 2019 and 2021; anything not listed keeps 8 digits.
const Length kUpTo2017[] = {{16, "AL TO"}, {14, "RO RS"}, {12, "PR"}, {10, "MT PA"}};
const Length k2018[] = {{16, "TO"}, {14, "AL MT PR RO RS"}, {12, "BA"}, {10, "AC CE PA RN"}};
const Length k2019[] = {{16, "TO"}, {14, "AL MT PR RO RS"}, {12, "BA"}, {10, "AC CE PA RN SP"}};
const Length k2021[] = {{16, "TO"}, {14, "AL MT PR RO RS"}, {12, "BA MS"}, {10, "AC CE PA RN SP"}};

// The first row whose space-separated list names the state gives the length, and no match yields
// 8. Example: MT in 2019 sits in the 14-digit row of k2019; in 2017 it gets 10.
template <std::size_t N> int lookup(const Length (&table)[N], const QString& estado) {
    for (const Length& row : table) {
        if (QString::fromLatin1(row.states).split(u' ').contains(estado))
            return row.digits;
    }
    return 8;
}

} // namespace

int TCodre::digits(const QString& estado, int exercicio) {
    if (exercicio <= 2017)
        return lookup(kUpTo2017, estado);
    if (exercicio == 2018)
        return lookup(k2018, estado);
    // Years 2019 and 2020 share one table, and every year from 2021 takes the last one.
    if (exercicio <= 2020)
        return lookup(k2019, estado);
    return lookup(k2021, estado);
}

QString TCodre::ToString(const QString& estado, int exercicio) const {
    QString plain = Codre;
    plain.remove(u'.');
    return plain.left(digits(estado, exercicio));
}

} // namespace qarvel::pcasp
