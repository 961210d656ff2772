/*
 * Wraps Qt's file dialog for opening and saving, using filter strings of the form
 * "Description|pattern|...". Between runs the object keeps the last chosen name and filter index.
 * execute serves both modes. It counts every call, and while test scripting is on it takes the
 * next queued FileChoice instead of showing a dialog. The scripting switch, the queue and the
 * count live in one function-local static, shared by every FileDialog and reached through
 * FileDialogScript.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// One state for the whole program, shared by every dialog object.
struct ScriptState
{
    bool enabled = false;
    QList<platform::FileChoice> choices;
    int shown = 0;
};

ScriptState& script()
{
    static ScriptState s;
    return s;
}

// "Description (pattern pattern)": Qt's form; the parenthesised part is hidden in the dialog,
// so the user sees the description alone, as before.
QStringList qtFilters(const QList<platform::FileFilter>& filters)
{
    QStringList out;
    for (const platform::FileFilter& f : filters) {
        QString patterns = f.pattern;
        patterns.replace(u';', u' ');
        // {"Testi", "*.txt;*.doc"} gives "Testi (*.txt *.doc)".
        out << f.description + QStringLiteral(" (") + patterns + u')';
    }
    return out;
}

// The position (from 1) of the filter the user left selected. With the details hidden Qt
// reports the filter as shown, which is the description alone.
int chosenFilterIndex(const QList<platform::FileFilter>& filters, const QStringList& qtForms,
                      const QString& selected)
{
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (selected == qtForms[i] || selected == filters[i].description.simplified())
            return int(i) + 1;
    }
    // When nothing matches, the first filter is reported.
    return 1;
}

QString withDefaultExt(const QString& name, const QString& ext)
{
    // "nota" with ext "txt" becomes "nota.txt"; "nota.doc" and an empty name are left as they are.
    if (ext.isEmpty() || name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + u'.' + ext;
}

} // namespace

namespace platform {

QList<FileFilter> parseFilter(const QString& filter)
{
    QList<FileFilter> filters;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in pairs, so a trailing description without a pattern is dropped: "A|*.a|B"
    // gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << FileFilter{parts[i], parts[i + 1]};
    return filters;
}

FileDialog::FileDialog(const QString& filter) : m_filter(filter) {}

QString FileDialog::nomeConEstensione(const QString& estensione)
{
    // The last separator of either kind, or -1 when there is none. In "C:\dati.old\nota" the point
    // lies before it, so the extension is added; "nota.txt" keeps its name.
    const qsizetype separatore = qMax(m_fileName.lastIndexOf(u'/'), m_fileName.lastIndexOf(u'\\'));
    if (!estensione.isEmpty() && m_fileName.lastIndexOf(u'.') <= separatore)
        m_fileName += u'.' + estensione;
    return m_fileName;
}

bool FileDialog::executeSave(QWidget* parent)
{
    return execute(parent, true);
}

bool FileDialog::executeOpen(QWidget* parent)
{
    return execute(parent, false);
}

bool FileDialog::execute(QWidget* parent, bool save)
{
    ScriptState& s = script();
    // Scripted runs count too, so tests can check how many dialogs would have appeared.
    ++s.shown;
    if (s.enabled) {
        // An empty queue gives a default FileChoice, which is not accepted, so the run counts as
        // cancelled.
        const FileChoice choice = s.choices.isEmpty() ? FileChoice{} : s.choices.takeFirst();
        if (!choice.accepted)
            return false;
        // The default extension is added only when saving, just as setDefaultSuffix does on the
        // real dialog.
        m_fileName = save ? withDefaultExt(choice.fileName, m_defaultExt) : choice.fileName;
        m_filterIndex = choice.filterIndex;
        return true;
    }

    QFileDialog dialog(parent, m_title);
    // Choosing an existing file to save over asks for no confirmation here.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                      QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(m_defaultExt);
    const QList<FileFilter> parsed = parseFilter(m_filter);
    const QStringList filters = qtFilters(parsed);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // m_filterIndex counts from 1; an index out of range selects the first filter.
        dialog.selectNameFilter(filters.value(m_filterIndex - 1, filters.first()));
    }
    const QFileInfo last(m_fileName);
    // An explicit initial directory wins; otherwise the last name's folder is used if it still
    // exists.
    if (!m_initialDir.isEmpty())
        dialog.setDirectory(m_initialDir);
    else if (!m_fileName.isEmpty() && last.dir().exists())
        dialog.setDirectory(last.absolutePath());
    if (!m_fileName.isEmpty())
        dialog.selectFile(last.fileName());

    // On a cancel, the name and filter index stay as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_fileName = dialog.selectedFiles().first();
    if (!filters.isEmpty())
        m_filterIndex = chosenFilterIndex(parsed, filters, dialog.selectedNameFilter());
    return true;
}

void FileDialogScript::enable(bool on)
{
    script().enabled = on;
}

bool FileDialogScript::enabled()
{
    return script().enabled;
}

void FileDialogScript::setNextChoice(const QString& fileName, int filterIndex)
{
    // The choice is accepted only when a name is given.
    script().choices << FileChoice{!fileName.isEmpty(), fileName, filterIndex};
}

int FileDialogScript::shownCount()
{
    return script().shown;
}

void FileDialogScript::clear()
{
    // The enabled switch is left as it is.
    script().choices.clear();
    script().shown = 0;
}

} // namespace platform
