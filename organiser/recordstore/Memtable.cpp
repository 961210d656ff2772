/*
 * Keeps records as packed memory blocks placed by buildLayout, reached through a cursor over the
 * current ordering of record ids. Opening makes the row-order index and then any defined indexes.
 * First, Next and SetCursorPosition settle a pending edit through checkBrowseMode before moving.
 * Append and Edit fill the edit buffer, which field writes change; Post packs that buffer into a
 * new block, checks uniqueness and places the id in every index. Each change to the records
 * advances m_changeCount.
 */
#include "organiser/recordstore/Memtable.h"

#include "organiser/recordstore/MemtableRecords.h"

#include <algorithm>
#include <cstdlib>

using namespace memrecord;

// ---------------------------------------------------------------------------------------------
// Table

TMemTable::TMemTable(const QString& name)
    : m_name(name), m_layout(std::make_unique<Layout>()), d(std::make_unique<Data>())
{
}

TMemTable::~TMemTable() = default;

void TMemTable::AddFieldDef(const QString& name, TFieldType type, int size, bool required)
{
    m_fieldDefs.push_back(TFieldDef{name, type, size, required});
}

void TMemTable::checkActive() const
{
    if (m_state == dsInactive)
        throw EMemTableError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Keeps the existing TField objects when the definitions still match them by name, type and size
// in order, so those objects survive a reopen. Any difference replaces all of them and rebuilds
// the layout. With no fields at all the rebuild still runs.
void TMemTable::rebuildFields()
{
    bool same = m_fields.size() == m_fieldDefs.size();
    for (std::size_t i = 0; same && i < m_fields.size(); ++i) {
        const TFieldDef& d = m_fieldDefs[i];
        same = m_fields[i]->FieldName() == d.Name && m_fields[i]->DataType() == d.DataType &&
               m_fields[i]->Size() == d.Size;
    }
    if (same && !m_fields.empty())
        return;
    m_fields.clear();
    for (std::size_t i = 0; i < m_fieldDefs.size(); ++i)
        m_fields.push_back(std::make_unique<TField>(*this, int(i), m_fieldDefs[i]));
    buildLayout();
}

// Places each field after the header and a bit per field, rounded up to whole bytes: Bool takes 1
// byte, I32 4, Double and I64 (currency, BCD) 8. Text fields get a number in the text table
// instead of space here; a 4-byte length per text follows the fixed slots, then the texts.
// Example: String, Integer, Float give a 1-byte bitmap, the Integer at HeaderSize+1, the Float at
// HeaderSize+5, lengths at HeaderSize+13 and texts from HeaderSize+17.
void TMemTable::buildLayout()
{
    auto layout = std::make_unique<Layout>();
    const std::uint32_t n = std::uint32_t(m_fields.size());
    std::uint32_t offset = HeaderSize + (n + 7) / 8;
    std::uint32_t texts = 0;
    for (const auto& f : m_fields) {
        Layout::Slot slot{};
        const TFieldType t = f->DataType();
        switch (storageOf(t)) {
        case TStorage::Bytes:
            slot = {Layout::Kind::Bytes, texts++};
            break;
        case TStorage::Bool:
            slot = {Layout::Kind::Bool, offset};
            offset += 1;
            break;
        case TStorage::Double:
            slot = {Layout::Kind::Double, offset};
            offset += 8;
            break;
        case TStorage::Int:
            if (t == ftCurrency || t == ftBCD) {
                slot = {Layout::Kind::I64, offset};
                offset += 8;
            } else {
                slot = {Layout::Kind::I32, offset};
                offset += 4;
            }
            break;
        }
        layout->fieldSlots.push_back(slot);
    }
    layout->lengthsOffset = offset;
    layout->textCount = texts;
    layout->textsOffset = offset + 4 * texts;
    m_layout = std::move(layout);
}

TField* TMemTable::FindField(const QString& name)
{
    for (const auto& f : m_fields) {
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

TField& TMemTable::FieldByName(const QString& name)
{
    if (TField* f = FindField(name))
        return *f;
    throw EMemTableError(QStringLiteral("%1: Field '%2' not found").arg(m_name, name));
}

// --- opening and closing ----------------------------------------------------------------------

void TMemTable::SetActive(bool active)
{
    // Opening an open table or closing a closed one does nothing and counts no change.
    if (active == Active())
        return;
    ++m_changeCount;
    if (!active) {
        // Closing drops a pending edit unposted, then frees the records and every index.
        Cancel();
        d->common.clear();
        d->indexes.list.clear();
        d->rowOrder = nullptr;
        d->current = nullptr;
        m_state = dsInactive;
        m_pos = -1;
        m_eof = true;
        return;
    }
    rebuildFields();
    // The layout is built again when its slot count no longer matches the fields, even if
    // rebuildFields kept them.
    if (!m_layout || m_layout->fieldSlots.size() != m_fields.size())
        buildLayout();
    d->indexes.list.clear();
    // The row-order index is always first in the list and is the current ordering after opening.
    auto row = std::make_unique<TMemIndex>();
    row->Name = RowOrderName;
    row->IsRowOrder = true;
    d->rowOrder = row.get();
    d->current = d->rowOrder;
    d->indexes.list.push_back(std::move(row));
    m_state = dsBrowse;
    // If a defined index fails to build, the opening is undone and the exception passed on; the
    // change count stays advanced.
    try {
        createIndexesFromDefs();
    } catch (...) {
        d->indexes.list.clear();
        d->rowOrder = d->current = nullptr;
        m_state = dsInactive;
        throw;
    }
    m_pos = -1;
    m_eof = true;
}

// --- cursor ---------------------------------------------------------------------------------

int TMemTable::RecordCount() const
{
    checkActive();
    return int(d->current->ids.size());
}

int TMemTable::CurrentRecordId() const
{
    // Out-of-range positions, including the -1 before First, give -1 rather than throwing.
    if (!Active() || m_pos < 0 || m_pos >= int(d->current->ids.size()))
        return -1;
    return int(d->current->ids[m_pos]);
}

const char* TMemTable::currentData() const
{
    const int id = CurrentRecordId();
    return id < 0 ? nullptr : d->common.records[id];
}

const TFieldValue* TMemTable::readFieldValue(int field) const
{
    // While editing or inserting, values come from the edit buffer whatever the cursor points at;
    // otherwise from the stored record, or null when there is none.
    if (m_state == dsEdit || m_state == dsInsert)
        return &d->editBuffer[field];
    const char* rec = currentData();
    if (!rec)
        return nullptr;
    return readStoredValue(rec, field);
}

const TFieldValue* TMemTable::readStoredValue(const char* rec, int field) const
{
    const Layout& L = *m_layout;
    // The result points at one scratch value shared by every read, so it is good only until the
    // next read.
    TFieldValue& v = d->readScratch;
    v.null = L.isNull(rec, field);
    v.i = 0;
    v.d = 0;
    v.s.clear();
    if (!v.null) {
        switch (L.fieldSlots[field].kind) {
        case Layout::Kind::Double:
            v.d = L.getDouble(rec, field);
            break;
        case Layout::Kind::Bytes:
            v.s.assign(L.getBytes(rec, field));
            break;
        default:
            v.i = L.getInt(rec, field);
            break;
        }
    }
    return &v;
}

TFieldValue& TMemTable::writeFieldValue(int field)
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw EMemTableError(QStringLiteral("Dataset is not in edit mode."));
    // Any write marks the record modified, even one storing the same value, so checkBrowseMode
    // will post it.
    m_modified = true;
    return d->editBuffer[field];
}

void TMemTable::checkBrowseMode()
{
    // Moving the cursor ends an edit: changed values are posted, which can throw from the unique
    // check, and unchanged ones are dropped.
    if (m_state == dsEdit || m_state == dsInsert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TMemTable::First()
{
    checkActive();
    checkBrowseMode();
    if (d->current->ids.empty()) {
        m_pos = -1;
        m_eof = true;
    } else {
        m_pos = 0;
        m_eof = false;
    }
}

void TMemTable::SetCursorPosition(int position)
{
    checkActive();
    checkBrowseMode();
    if (position < 0 || position >= int(d->current->ids.size()))
        throw EMemTableError(QStringLiteral("Record position %1 out of range").arg(position));
    m_pos = position;
    m_eof = false;
}

void TMemTable::Next()
{
    checkActive();
    checkBrowseMode();
    // At the last record Next only sets Eof; the cursor stays on that record.
    if (m_pos + 1 < int(d->current->ids.size())) {
        ++m_pos;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

// --- editing ----------------------------------------------------------------------------------

void TMemTable::Append()
{
    checkActive();
    checkBrowseMode();
    // A buffer of null values, one per field; nothing is stored until Post.
    d->editBuffer.assign(m_fields.size(), TFieldValue());
    m_state = dsInsert;
    m_modified = false;
    m_editId = -1;
}

void TMemTable::Edit()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // Editing an empty ordering turns into an append.
    if (d->current->ids.empty()) {
        Append();
        return;
    }
    // Before First, the first record is the one edited.
    if (m_pos < 0)
        First();
    unpackRecord(currentData(), d->editBuffer);
    m_editId = CurrentRecordId();
    m_state = dsEdit;
    m_modified = false;
}

void TMemTable::Cancel()
{
    if (m_state == dsEdit || m_state == dsInsert) {
        m_state = dsBrowse;
        m_modified = false;
        m_editId = -1;
    }
}

void TMemTable::Post()
{
    checkActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    std::lock_guard guard(d->common.lock);
    // The sequence advances before the unique check, so a refused post still uses a number.
    TRecordPtr record = packRecord(d->editBuffer, ++m_postSequence);
    checkUnique(record.get(), m_state == dsEdit ? m_editId : -1);
    // A post the unique index refuses changes nothing.
    ++m_changeCount;

    if (m_state == dsInsert) {
        // From here the record list owns the record.
        const std::uint32_t id = d->common.addRecord(record.get());
        const char* data = record.release();
        // Row order takes the id at its end; every other index takes it at its sorted place. The
        // cursor moves to where it landed in the current index: with ids 4 and 7 there and the new
        // record sorting between them, the cursor ends at 1.
        d->rowOrder->ids.push_back(id);
        std::size_t currentPos = d->rowOrder->ids.size() - 1;
        for (auto& index : d->indexes.list) {
            if (index->IsRowOrder)
                continue;
            const std::size_t p = insertPosition(*index, data);
            index->ids.insert(index->ids.begin() + std::ptrdiff_t(p), id);
            if (index.get() == d->current)
                currentPos = p;
        }
        // The new record becomes the current one.
        m_pos = int(currentPos);
        m_eof = false;
    } else {
        const std::uint32_t id = std::uint32_t(m_editId);
        // Only indexes whose key fields changed are touched: the id is taken out while the old
        // data is still stored, then put back by the new data, with Valid marking which indexes
        // wait for it. The row order keeps the record where it was.
        const char* old = d->common.records[id];
        const char* data = record.get();
        for (auto& index : d->indexes.list) {
            if (index->IsRowOrder || compareKeys(old, data, index->Fields) == 0)
                continue;
            const std::size_t p = findPosition(*index, id);
            index->ids.erase(index->ids.begin() + std::ptrdiff_t(p));
            // Put back after the record data is replaced, below.
            index->Valid = false;
        }
        d->common.replaceRecord(id, record.release());
        for (auto& index : d->indexes.list) {
            if (index->IsRowOrder || index->Valid)
                continue;
            index->Valid = true;
            const std::size_t p = insertPosition(*index, data);
            index->ids.insert(index->ids.begin() + std::ptrdiff_t(p), id);
        }
    }
    m_state = dsBrowse;
    m_modified = false;
    m_editId = -1;
}

void TMemTable::Delete()
{
    checkActive();
    // Deleting during an insert only drops the new record; a pending edit is dropped unposted
    // before the delete.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (d->current->ids.empty())
        throw EMemTableError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    ++m_changeCount;
    // Before First, the first record is the one deleted.
    if (m_pos < 0)
        m_pos = 0;
    std::lock_guard guard(d->common.lock);
    const std::uint32_t id = d->current->ids[m_pos];
    for (auto& index : d->indexes.list) {
        // The current index's position is already known; the other indexes are searched for the
        // id.
        const std::size_t p =
            index.get() == d->current ? std::size_t(m_pos) : findPosition(*index, id);
        if (p < index->ids.size())
            index->ids.erase(index->ids.begin() + std::ptrdiff_t(p));
    }
    d->common.removeRecord(id);
    // The cursor keeps its position, now on the following record, or steps back when the last one
    // went: with 3 records, deleting at 2 leaves the cursor at 1.
    const int count = int(d->current->ids.size());
    if (count == 0) {
        m_pos = -1;
        m_eof = true;
    } else {
        if (m_pos >= count)
            m_pos = count - 1;
        m_eof = false;
    }
}

// --- searching and sorting -------------------------------------------------------------------

void TMemTable::EmptyTable()
{
    // A closed table is left as it is, with no error.
    if (!Active())
        return;
    Cancel();
    ++m_changeCount;
    std::lock_guard guard(d->common.lock);
    d->common.clear();
    for (auto& index : d->indexes.list) {
        index->ids.clear();
        // Empty indexes are in order, so all count as valid.
        index->Valid = true;
    }
    // The sequence starts again, so the next post uses 1.
    m_postSequence = 0;
    m_pos = -1;
    m_eof = true;
}

// --- access for the formats ------------------------------------------------------------------

QString TMemTable::CurrentIndexName() const
{
    // Empty while the table is closed, since no ordering exists then.
    return d->current ? d->current->Name : QString();
}

bool TMemTable::HasIndex(const QString& name) const
{
    return d->indexes.find(name) != nullptr;
}
