#pragma once

#include <QObject>
#include <QStringList>

class TCustomStreamFormat;
class TMemTable;

// The note categories as every module sees them: their names, in the order of the categories
// window (set by the notes at start and after a category is created or deleted), and where
// their files are. Each category is one table file "<name>.ctg" in the notes folder; the
// folder's content is the only catalogue.
class TCategorieAppunti : public QObject
{
    Q_OBJECT
public:
    const QStringList& Nomi() const { return m_nomi; }
    void SetNomi(const QStringList& nomi);

    // The category open in the notes editor (set by the notes when they open one, read by
    // printing for the report's title).
    const QString& CategoriaCorrente() const { return m_corrente; }
    void SetCategoriaCorrente(const QString& nome) { m_corrente = nome; }

    // A category file's extension, as the organiser writes it.
    static inline const QString Estensione = QStringLiteral(".ctg");
    // The notes folder: "Appunti" in the program's folder.
    static QString Cartella();
    // A category's file: the notes folder, the name as given, ".ctg".
    static QString File(const QString& nome);
    // Replaces the table with a category file's notes, sorted on Data. A file that is not a
    // notes table (damaged, or another kind of table) is refused with a message in Italian and
    // leaves the table empty with the notes' fields, so that nothing later writes another
    // kind of table into a category.
    static void Carica(TMemTable& tabella, const QString& percorso, TCustomStreamFormat& formato);

signals:
    // The names were set again.
    void cambiate();

private:
    QStringList m_nomi;
    QString m_corrente;
};
