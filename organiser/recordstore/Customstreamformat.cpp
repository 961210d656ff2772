/*
 * Base of the table file formats. Save and Load run fixed sequences of virtual steps; all are
 * empty here except the choice of fields to save, and a concrete format overrides the steps it
 * needs. Each sequence holds the table's record lock and keeps bound controls still throughout.
 * AfterSave always runs, and AfterLoad runs once loading has begun, even when a later step throws.
 */
#include "organiser/recordstore/Customstreamformat.h"

#include "organiser/recordstore/Memtable.h"
#include "organiser/recordstore/MemtableInternals.h"

TCustomStreamFormat::TCustomStreamFormat() = default;
TCustomStreamFormat::~TCustomStreamFormat() = default;

QString TCustomStreamFormat::GetVersion() const
{
    return QStringLiteral("3.00");
}

void TCustomStreamFormat::DetermineSaveFields(TMemTable& table)
{
    m_saveFields.clear();
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TFieldKind kind = table.Fields(i).FieldKind();
        // A field is saved when its kind is enabled for saving and it is not of a blob type,
        // unless blobs are enabled as well. With only sfData.Save set, a data field of a blob type
        // is skipped.
        const bool wanted = (kind == fkData && Settings.sfData.Save) ||
                            (kind == fkCalculated && Settings.sfCalculated.Save) ||
                            (kind == fkLookup && Settings.sfLookup.Save);
        if (wanted && (Settings.sfBlobs.Save || !isBlobType(table.Fields(i).DataType())))
            m_saveFields.push_back(i);
    }
}

void TCustomStreamFormat::BeforeSave(TMemTable&, QIODevice&) {}
void TCustomStreamFormat::SaveDef(TMemTable&) {}
void TCustomStreamFormat::SaveData(TMemTable&) {}
void TCustomStreamFormat::AfterSave(TMemTable&) {}
void TCustomStreamFormat::DetermineLoadFieldIDs(TMemTable&) {}
void TCustomStreamFormat::DetermineLoadFields(TMemTable&) {}
void TCustomStreamFormat::DetermineLoadFieldIndex(TMemTable&) {}
void TCustomStreamFormat::BeforeLoad(TMemTable&, QIODevice&) {}
void TCustomStreamFormat::LoadDef(TMemTable&) {}
void TCustomStreamFormat::LoadData(TMemTable&) {}
void TCustomStreamFormat::AfterLoad(TMemTable&) {}

namespace {

// Bound controls are held still and the record list locked for a whole save or load.
class TableHold
{
public:
    explicit TableHold(TMemTable& table)
        : m_table(table), m_lock(TMemTableLoader(table).recordLock())
    {
        m_table.DisableControls();
    }
    // Controls are re-enabled in the destructor body, before the lock member is released.
    ~TableHold() { m_table.EnableControls(); }

private:
    TMemTable& m_table;
    std::lock_guard<std::recursive_mutex> m_lock;
};

} // namespace

void TCustomStreamFormat::Save(TMemTable& table, QIODevice& device)
{
    TableHold hold(table);
    try {
        DetermineSaveFields(table);
        BeforeSave(table, device);
        SaveDef(table);
        SaveData(table);
    } catch (...) {
        // A failure in AfterSave is swallowed here, so the exception that is rethrown is the first
        // one.
        try {
            AfterSave(table);
        } catch (...) {
        }
        throw;
    }
    AfterSave(table);
}

void TCustomStreamFormat::Load(TMemTable& table, QIODevice& device)
{
    TableHold hold(table);
    // A signature or version that cannot be read leaves the table untouched.
    BeforeLoad(table, device);
    TMemTableLoader(table).loadBegin();
    try {
        DetermineLoadFieldIDs(table);
        LoadDef(table);
        DetermineLoadFields(table);
        DetermineLoadFieldIndex(table);
        LoadData(table);
    } catch (...) {
        // As in Save, AfterLoad runs after a failed step, and only the original error propagates.
        try {
            AfterLoad(table);
        } catch (...) {
        }
        throw;
    }
    AfterLoad(table);
}
