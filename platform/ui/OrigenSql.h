#pragma once
// Lookup rows read from a database a page at a time: the caller's SELECT runs
// as a derived table with the row condition, the typed text as one bound LIKE
// pattern over every column, and the page limits of the engine.

#include "platform/ui/ModeloConsulta.h"

class AccesoDatos;

class OrigenSql : public OrigenConsulta {
public:
    // `select`: SQL Server text, with an ORDER BY at its end when it has one;
    // `condicion`: a row condition over the SELECT's columns, or "".
    OrigenSql(AccesoDatos& acceso, const QString& select, const QString& condicion);

    QStringList columnas() override;
    QVector<QVector<QVariant>> leer(const QString& filtro, qsizetype desde, int cantidad) override;

    // The SELECT split into its body and the columns of its final ORDER BY
    // ("" when it has none); words inside quotes, brackets, comments or
    // parentheses do not count.
    static void partirOrden(const QString& select, QString& cuerpo, QString& orden);
    // The LIKE pattern that finds `texto` anywhere, its wildcards made literal
    // with the escape character "\".
    static QString patronContiene(const QString& texto);

private:
    QString sentencia(const QString& filtro, qsizetype desde, int cantidad) const;

    AccesoDatos& acceso_;
    QString cuerpo_, orden_, condicion_;
    QStringList columnas_;
};
