#pragma once

#include "platform/ReportLayout.h"
#include "platform/ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

class QPrinter;

namespace platform {

// A table as a report reads it: named fields, records by position. The program adapts its
// own tables to this; the report never changes them or moves their cursors.
class IReportDataSet
{
public:
    virtual ~IReportDataSet() = default;
    virtual QStringList fieldNames() const = 0;
    virtual int recordCount() const = 0;
    virtual QVariant value(int record, int field) const = 0;
};

// The program's answer for a variable the template asks for: true with the value when it
// knows the name.
using ReportGetValue = std::function<bool(const QString& name, QVariant& value)>;

// The report component: loads a template, prepares its pages from the named datasets and the
// program's variables, and prints them. Every failure is an EReportError whose text names the
// template file and what is wrong with it.
class TReport
{
public:
    // The name of the print job.
    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }

    // Datasets by the name templates use; the report does not own them.
    void addDataSet(const QString& name, IReportDataSet* dataSet);
    void setOnGetValue(ReportGetValue handler) { m_getValue = std::move(handler); }

    void LoadFromFile(const QString& path);
    // Lays the loaded template out; the previous pages stay until this succeeds.
    void PrepareReport();
    // The pages last prepared; shared with the preview.
    std::shared_ptr<const PreparedReport> prepared() const { return m_prepared; }

    // Prints the prepared pages (the printer's page range, when it has one) on the printer,
    // which takes the template's paper. False when the printer could not print.
    bool print(QPrinter& printer) const;

private:
    [[noreturn]] void fail(const QString& what) const;
    void checkNames(const IReportDataSet& dataSet) const;

    QString m_title;
    QString m_path;
    std::unique_ptr<ReportTemplate> m_template;
    std::map<QString, IReportDataSet*> m_dataSets;
    ReportGetValue m_getValue;
    std::shared_ptr<const PreparedReport> m_prepared;
};

} // namespace platform
