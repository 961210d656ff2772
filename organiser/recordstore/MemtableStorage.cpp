/*
 * Holds a table's records as packed memory blocks and moves them to and from files. TMemCommon
 * owns the record list indexed by id. It reuses freed ids, last freed first, and takes blocks
 * either from malloc or from large shared blocks that are freed only with the list. packRecord and
 * unpackRecord convert between a TRecordBuffer and the layout in Layout. A load calls loadBegin,
 * then the field and index definition calls, loadReserve, loadAppendRecord once per record, and
 * loadFinish; the value accessors let a format read records by position for a save.
 */
#include "organiser/recordstore/Memtable.h"

#include "organiser/recordstore/Customstreamformat.h"
#include "organiser/recordstore/MemtableRecords.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

using namespace memrecord;

// The record list, packing records into blocks, and loading and saving through formats.

// ---------------------------------------------------------------------------------------------
// Record list

TMemCommon::~TMemCommon()
{
    clear();
}

// Reusing the last freed id keeps ids dense: after removing 4 and then 9, the next two adds get 9
// and then 4.
std::uint32_t TMemCommon::addRecord(char* data)
{
    std::lock_guard guard(lock);
    std::uint32_t id;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
        records[id] = data;
    } else {
        id = std::uint32_t(records.size());
        records.push_back(data);
    }
    // count holds live records only, whereas records.size() also counts free slots.
    ++count;
    return id;
}

void TRecordRelease::operator()(char* data) const
{
    TMemCommon::release(data);
}

void TMemCommon::release(char* data)
{
    // Only a header without SharedBit marks a malloc'd record; a shared one lives inside a block.
    // Null is ignored.
    if (data && !(readU32(data) & SharedBit))
        std::free(data);
}

void TMemCommon::removeRecord(std::uint32_t id)
{
    // Precondition: id holds a live record.
    std::lock_guard guard(lock);
    release(records[id]);
    records[id] = nullptr;
    freeIds.push_back(id);
    --count;
}

void TMemCommon::replaceRecord(std::uint32_t id, char* data)
{
    std::lock_guard guard(lock);
    release(records[id]);
    // The count does not change; the old block is released before the slot points at the new one.
    records[id] = data;
}

void TMemCommon::clear()
{
    std::lock_guard guard(lock);
    // Records are released before m_blocks is cleared, because release reads each header, and for
    // shared records that header lies inside those blocks.
    for (char* r : records)
        release(r);
    records.clear();
    freeIds.clear();
    count = 0;
    m_blocks.clear();
    m_blockUsed = m_blockSize = 0;
}

void TMemCommon::TBlockRelease::operator()(char* block) const
{
    std::free(block);
}

char* TMemCommon::newSharedBlock()
{
    // Aligned to its size, which lets the system back it with one huge page.
    void* block = std::aligned_alloc(SharedBlockSize, SharedBlockSize);
    // aligned_alloc reports failure with null, which is turned into bad_alloc here.
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // madvise is only a hint and its result is ignored; it is compiled only where MADV_HUGEPAGE is
    // defined.
    madvise(block, SharedBlockSize, MADV_HUGEPAGE);
#endif
    return static_cast<char*>(block);
}

char* TMemCommon::allocate(std::size_t size, bool shared)
{
    // Records that are not shared, or that exceed a quarter of a block, get their own malloc; this
    // test must match the one in packRecord, because SharedBit is set from it.
    if (!shared || size > SharedBlockSize / 4) {
        char* p = static_cast<char*>(std::malloc(size));
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    // Rounds up to 8 bytes (a 13-byte record takes 16) and carves from the last block. When the
    // size does not fit, a new block starts and the rest of the old one stays unused.
    size = (size + 7) & ~std::size_t(7);
    if (m_blocks.empty() || m_blockUsed + size > m_blockSize) {
        m_blocks.push_back(std::unique_ptr<char, TBlockRelease>(newSharedBlock()));
        m_blockSize = SharedBlockSize;
        m_blockUsed = 0;
    }
    char* p = m_blocks.back().get() + m_blockUsed;
    m_blockUsed += size;
    return p;
}

// The size is the fixed part plus every non-null text. The fixed part is zeroed so all null bits
// start clear, then the header gets the sequence and SharedBit, then each field is written. A null
// stores 0, or length 0 for a text.
TRecordPtr TMemTable::packRecord(const TRecordBuffer& values, std::uint32_t sequence, bool shared)
{
    const Layout& L = *m_layout;
    std::size_t size = L.textsOffset;
    for (std::size_t f = 0; f < L.fieldSlots.size(); ++f) {
        if (L.fieldSlots[f].kind == Layout::Kind::Bytes && !values[f].null)
            size += values[f].s.size();
    }
    const bool inBlock = shared && size <= SharedBlockSize / 4;
    TRecordPtr record(d->common.allocate(size, inBlock));
    char* rec = record.get();
    std::memset(rec, 0, L.textsOffset);
    writeU32(rec, sequence | (inBlock ? SharedBit : 0));
    std::uint32_t textPos = L.textsOffset;
    for (std::size_t f = 0; f < L.fieldSlots.size(); ++f) {
        const TFieldValue& v = values[f];
        const Layout::Slot& s = L.fieldSlots[f];
        if (v.null)
            rec[L.nullOffset + f / 8] = char(rec[L.nullOffset + f / 8] | (1 << (f % 8)));
        switch (s.kind) {
        case Layout::Kind::I32: {
            const std::int32_t x = v.null ? 0 : std::int32_t(v.i);
            std::memcpy(rec + s.offset, &x, 4);
            break;
        }
        case Layout::Kind::I64: {
            const std::int64_t x = v.null ? 0 : v.i;
            std::memcpy(rec + s.offset, &x, 8);
            break;
        }
        case Layout::Kind::Bool:
            rec[s.offset] = char(!v.null && v.i != 0);
            break;
        case Layout::Kind::Double: {
            const double x = v.null ? 0 : v.d;
            std::memcpy(rec + s.offset, &x, 8);
            break;
        }
        case Layout::Kind::Bytes: {
            // Texts are appended in field order, while getBytes finds a text by summing the
            // lengths before its text index, so the layout must number texts in field order.
            const std::uint32_t len = v.null ? 0 : std::uint32_t(v.s.size());
            writeU32(rec + L.lengthsOffset + 4 * s.offset, len);
            if (len)
                std::memcpy(rec + textPos, v.s.data(), len);
            textPos += len;
            break;
        }
        }
    }
    return record;
}

void TMemTable::unpackRecord(const char* rec, TRecordBuffer& values) const
{
    const Layout& L = *m_layout;
    // Every value is reset and the buffer is sized to the field count, so nothing from a previous
    // use of the buffer remains.
    values.resize(L.fieldSlots.size());
    for (std::size_t f = 0; f < L.fieldSlots.size(); ++f) {
        TFieldValue& v = values[f];
        v.null = L.isNull(rec, int(f));
        v.i = 0;
        v.d = 0;
        v.s.clear();
        if (v.null)
            continue;
        switch (L.fieldSlots[f].kind) {
        case Layout::Kind::Double:
            v.d = L.getDouble(rec, int(f));
            break;
        case Layout::Kind::Bytes:
            v.s.assign(L.getBytes(rec, int(f)));
            break;
        default:
            v.i = L.getInt(rec, int(f));
            break;
        }
    }
}

// --- access for the formats ------------------------------------------------------------------

std::size_t TMemTable::orderedCount(bool usingIndex) const
{
    // An inactive table reports no records.
    if (!Active())
        return 0;
    return (usingIndex ? d->current : d->rowOrder)->ids.size();
}

std::uint32_t TMemTable::orderedId(std::size_t position, bool usingIndex) const
{
    // Precondition: position is below orderedCount with the same usingIndex.
    return (usingIndex ? d->current : d->rowOrder)->ids[position];
}

bool TMemTable::valueIsNull(std::uint32_t id, int field) const
{
    return m_layout->isNull(d->common.records[id], field);
}

std::int64_t TMemTable::valueInt(std::uint32_t id, int field) const
{
    return m_layout->getInt(d->common.records[id], field);
}

double TMemTable::valueDouble(std::uint32_t id, int field) const
{
    return m_layout->getDouble(d->common.records[id], field);
}

std::string_view TMemTable::valueBytes(std::uint32_t id, int field) const
{
    return m_layout->getBytes(d->common.records[id], field);
}

void TMemTable::loadBegin()
{
    // A file refused before this point (its signature, its version) changes nothing.
    ++m_changeCount;
    // Cancel drops any pending edit before the load replaces the data.
    Cancel();
    m_loadFieldsReplaced = false;
    m_firstLoadedId = -1;
    // While this is set, findPosition scans linearly, because the indexes are not sorted during
    // the load.
    m_maintenanceSuspended = true;
}

void TMemTable::loadReplaceFieldDefs()
{
    // Closes the table before its field definitions are replaced.
    SetActive(false);
    m_fieldDefs.clear();
    m_fields.clear();
    m_loadFieldsReplaced = true;
}

TField& TMemTable::loadAddField(const TFieldDef& def)
{
    m_fieldDefs.push_back(def);
    m_fields.push_back(std::make_unique<TField>(*this, int(m_fields.size()), def));
    return *m_fields.back();
}

void TMemTable::loadReopen()
{
    // Only the row order for now: the defined indexes are made when the load finishes.
    buildLayout();
    d->indexes.list.clear();
    auto row = std::make_unique<TMemIndex>();
    row->Name = RowOrderName;
    row->IsRowOrder = true;
    d->rowOrder = d->current = row.get();
    d->indexes.list.push_back(std::move(row));
    m_state = dsBrowse;
    m_pos = -1;
    m_eof = true;
}

void TMemTable::loadReplaceIndexDefs()
{
    if (Active())
        dropAllIndexesButRowOrder();
    m_indexDefs.clear();
}

void TMemTable::loadAddIndexDef(const TIndexDef& def)
{
    m_indexDefs.push_back(def);
}

void TMemTable::loadReserve(std::size_t expectedRecords)
{
    if (!Active())
        Open();
    d->common.records.reserve(d->common.records.size() + expectedRecords);
    d->rowOrder->ids.reserve(d->rowOrder->ids.size() + expectedRecords);
}

void TMemTable::loadAppendRecord()
{
    // Sequence 0 marks the record as unchanged since the load. release() comes only after
    // addRecord succeeds, so a throw from addRecord still frees the block.
    TRecordPtr record = packRecord(d->loadBuffer, 0, true);
    const std::uint32_t id = d->common.addRecord(record.get());
    record.release();
    d->rowOrder->ids.push_back(id);
    for (auto& index : d->indexes.list) {
        // Indexes other than the row order get the id appended unsorted and are marked invalid
        // until loadFinish rebuilds them.
        if (!index->IsRowOrder) {
            index->ids.push_back(id);
            index->Valid = false;
        }
    }
    if (m_firstLoadedId < 0)
        m_firstLoadedId = int(id);
}

void TMemTable::loadFinish(bool indexDefsRead)
{
    // Upkeep is resumed first, so this also happens on the early return below.
    m_maintenanceSuspended = false;
    const bool recreate = indexDefsRead || m_loadFieldsReplaced;
    m_loadFieldsReplaced = false;
    if (!Active())
        return;
    for (auto& index : d->indexes.list) {
        if (!index->IsRowOrder && !index->Valid)
            fullBuild(*index);
    }
    // The destructor places the cursor on the first loaded record in the current order. It also
    // runs when createIndexesFromDefs or the duplicate check throws, so the cursor is left valid
    // either way.
    struct CursorToFirstLoaded
    {
        TMemTable& t;
        ~CursorToFirstLoaded()
        {
            const auto& ids = t.d->current->ids;
            if (ids.empty()) {
                t.m_pos = -1;
                t.m_eof = true;
                return;
            }
            // When nothing was loaded, the first record in row order is used instead.
            const std::uint32_t first = t.m_firstLoadedId >= 0 ? std::uint32_t(t.m_firstLoadedId)
                                                               : t.d->rowOrder->ids.front();
            const auto it = std::find(ids.begin(), ids.end(), first);
            t.m_pos = it == ids.end() ? 0 : int(it - ids.begin());
            t.m_eof = false;
        }
    } cursor{*this};

    if (recreate)
        createIndexesFromDefs();
    // The ids are sorted, so duplicates sit next to each other and comparing neighbours finds
    // them; the loaded records stay in place when this throws.
    for (auto& index : d->indexes.list) {
        if (index->IsRowOrder || !index->Options.contains(mtcoUnique))
            continue;
        for (std::size_t p = 1; p < index->ids.size(); ++p) {
            if (compareKeys(d->common.records[index->ids[p - 1]], d->common.records[index->ids[p]],
                            index->Fields) == 0)
                throw EMemTableError(QStringLiteral("Duplicate index value. Operation aborted."));
        }
    }
}

std::size_t TMemTable::estimatedFileRecordSize() const
{
    // One text field of size 40 plus one integer gives 4 + (1+2+10) + (1+3) = 21.
    std::size_t size = 4; // list marks and status
    for (const auto& f : m_fields) {
        size += 1;
        switch (storageOf(f->DataType())) {
        case TStorage::Bytes:
            size += 2 + std::size_t(std::clamp(f->Size() / 4, 4, 256));
            break;
        case TStorage::Bool:
            size += 1;
            break;
        case TStorage::Double:
            size += 11;
            break;
        case TStorage::Int:
            size += f->DataType() == ftDate || f->DataType() == ftTime ? 11 : 3;
            break;
        }
    }
    return size;
}

// --- files ------------------------------------------------------------------------------------

void TMemTable::SaveToStreamViaFormat(QIODevice& device, TCustomStreamFormat* format)
{
    if (!format)
        throw EMemTableError(QStringLiteral("No format specified."));
    checkActive();
    checkBrowseMode();
    format->Save(*this, device);
}

void TMemTable::LoadFromStreamViaFormat(QIODevice& device, TCustomStreamFormat* format)
{
    if (!format)
        throw EMemTableError(QStringLiteral("No format specified."));
    // Load checks neither active nor browse mode; loadReserve opens the table if needed.
    format->Load(*this, device);
}

void TMemTable::SaveToFileViaFormat(const QString& path, TCustomStreamFormat* format)
{
    if (!format)
        throw EMemTableError(QStringLiteral("No format specified."));
    checkActive();
    // Written beside the target and renamed over it only when complete, so a failed save
    // leaves the previous file as it was. A data file is on the disk before it replaces the
    // old one; an export, a copy of data kept elsewhere, does not wait for the disk.
    if (format->Durable()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw EFileError(QStringLiteral("Cannot create file %1").arg(path));
        SaveToStreamViaFormat(file, format);
        if (!file.commit())
            throw EStreamError(QStringLiteral("Stream write error"));
        return;
    }
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw EFileError(QStringLiteral("Cannot create file %1").arg(path));
    // QTemporaryFile creates its file readable by the owner only, so these permissions give the
    // result the usual read access for group and others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    SaveToStreamViaFormat(file, format);
    // Buffered data is written out here, so a write error surfaces before the rename.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw EStreamError(QStringLiteral("Stream write error"));
    file.close();
    // rename replaces the target in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        throw EStreamError(QStringLiteral("Stream write error"));
    // Auto-remove is turned off only after the rename succeeds; on any earlier throw, the
    // temporary file removes its partial copy.
    file.setAutoRemove(false);
}

void TMemTable::LoadFromFileViaFormat(const QString& path, TCustomStreamFormat* format)
{
    if (!format)
        throw EMemTableError(QStringLiteral("No format specified."));
    QFile file(path);
    // The file is opened read-only, and a failure to open throws before the format is called.
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open file %1").arg(path));
    LoadFromStreamViaFormat(file, format);
}
