#pragma once

#include "platform/Report.h"

#include <QString>

class TMemTable;

// A record table as a report's dataset (ReportSourceAgenda and the others): its fields by
// name and its records in the table's current order, each value of its own type (dates as
// dates, times as times, whole numbers as numbers). Reading never moves the table's cursor,
// so a window showing the table keeps its current record.
class TSorgenteReport : public platform::IReportDataSet
{
public:
    TSorgenteReport(const QString& nome, TMemTable& tabella) : m_nome(nome), m_tabella(tabella) {}

    const QString& nome() const { return m_nome; }

    QStringList fieldNames() const override;
    int recordCount() const override;
    QVariant value(int record, int field) const override;

private:
    QString m_nome;
    TMemTable& m_tabella;
};
