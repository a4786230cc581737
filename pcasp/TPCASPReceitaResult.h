/*
 * Keeps the four texts of a revenue result behind an abstract interface, so callers read and write
 * them without depending on the storing class. TPCASPReceitaResult keeps each text in its own
 * field and returns it by value. Setters overwrite with no check, and a field never set stays an
 * empty QString.
 */
#pragma once

#include <QString>

namespace qarvel::pcasp {

// The balance-sheet accounts of a revenue, V and C, with the conditions that select them.
class IPCASPReceitaResult {
public:
    // Virtual so an object can be destroyed through an IPCASPReceitaResult pointer.
    virtual ~IPCASPReceitaResult() = default;

    virtual QString GetContaV() const = 0;
    virtual QString GetContaC() const = 0;
    virtual QString GetFiltroV() const = 0;
    virtual QString GetFiltroC() const = 0;
    virtual void SetContaV(const QString& value) = 0;
    virtual void SetContaC(const QString& value) = 0;
    virtual void SetFiltroV(const QString& value) = 0;
    virtual void SetFiltroC(const QString& value) = 0;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    // Each accessor pairs with the field of the same suffix: V with the _V fields and C with the
    // _C fields.
    QString GetContaV() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetContaC() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFiltroV() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFiltroC() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetContaV(const QString& value) override { FCONTA_BALCO_PATRIM_V = value; }
    void SetContaC(const QString& value) override { FCONTA_BALCO_PATRIM_C = value; }
    void SetFiltroV(const QString& value) override { FFILTRO_BALCO_PATRIM_V = value; }
    void SetFiltroC(const QString& value) override { FFILTRO_BALCO_PATRIM_C = value; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

} // namespace qarvel::pcasp
