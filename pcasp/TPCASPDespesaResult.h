/*
 * Keeps the four texts of an expense result behind an abstract interface, so callers read and
 * write them without depending on the storing class. TPCASPDespesaResult keeps each text in its
 * own field and returns it by value. Setters overwrite with no check, and a field never set stays
 * an empty QString.
 */
#pragma once

#include <QString>

namespace qarvel::pcasp {

// The debit and credit accounts of a commitment, with the conditions that select them.
class IPCASPDespesaResult {
public:
    // Virtual so an object can be destroyed through an IPCASPDespesaResult pointer.
    virtual ~IPCASPDespesaResult() = default;

    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& value) = 0;
    virtual void SetContaCredito(const QString& value) = 0;
    virtual void SetFiltroDebito(const QString& value) = 0;
    virtual void SetFiltroCredito(const QString& value) = 0;
};

// Plain storage: an account and its filter are independent, and setting one leaves the other
// untouched.
class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& value) override { FContaDebito = value; }
    void SetContaCredito(const QString& value) override { FContaCredito = value; }
    void SetFiltroDebito(const QString& value) override { FFiltroDebito = value; }
    void SetFiltroCredito(const QString& value) override { FFiltroCredito = value; }

private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

} // namespace qarvel::pcasp
