#pragma once

#include "data/Connection.h"

#include <QHash>
#include <QString>

#include <optional>

namespace qarvel::data {

// The entity register: typed access to CADCLI and the single place that knows whether the
// database holds several entities (a DB column per row) and builds the clause restricting a
// statement to one of them.
class TCadCli {
public:
    // The first structure script number of the multi-entity databases.
    static constexpr int kFirstMultiEntityScript = 15344;

    TCadCli(Connection& connection, int db);

    void refreshConnection(int db);
    void setContextoDB(Connection& connection);
    QString FiltraDB(const QString& alias, const QString& keyword);
    QString GetCampo(const QString& campo);
    void SetCampo(const QString& campo, const QString& valor);
    QString RETORNA_PARAMETRO(const QString& modulo, const QString& parametro);

    QString Exercicio() const { return m_exercicio; }
    QString Estado() const { return m_estado; }
    QString CNPJ() const { return m_cnpj; }
    bool SEMXML() const { return m_semXml; }
    QString CLNT1() const { return m_clnt1; }
    int CICLO_PPA() const { return m_cicloPpa; }
    bool CONTROLE_RESERVA() const { return m_controleReserva; }
    QString CIDADE() const { return m_cidade; }
    QString ENDERECO() const { return m_endereco; }
    bool PCASP() const { return m_pcasp; }
    QString Cidade_IBGE() const { return m_cidadeIbge; }
    QString Empresa();
    QString EmpresaTipo();
    QString CHAVE();
    bool EstruturaDB();
    int DB();
    int NROSCRIPT() const { return m_nroScript; }
    QString TRAVA();
    void setTRAVA(const QString& value);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString& value);

private:
    void loadCachedFields();
    QString firstColumn(const QString& sql, const QString& column);
    QString lock(QString& cache, const QString& column);

    Connection& m_connection;
    int m_nroScript = -1;
    bool m_estruturaDb = false;
    int m_db = -1;
    QString m_exercicio;
    QString m_estado;
    QString m_cnpj;
    bool m_semXml = false;
    QString m_clnt1;
    int m_cicloPpa = 0;
    bool m_controleReserva = false;
    QString m_cidade;
    QString m_endereco;
    bool m_pcasp = false;
    QString m_cidadeIbge;
    QString m_trava;
    QString m_travaDiario;
    std::optional<QHash<QString, QString>> m_parameters; // "MODULO;PARAMETRO" -> VALOR
};

} // namespace qarvel::data
