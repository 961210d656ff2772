/*
 * Compares packed records field by field and keeps, searches and sorts the orderings of a table's
 * record ids. compareKeys is the one comparison everything else goes through. parseFieldList turns
 * a ';' list of names into field numbers with options. insertPosition and findPosition
 * binary-search an index's id list, and checkUnique, fullBuild, Locate and SortOn build on them.
 * Indexes hold only ids into the shared record list in d->common, so each comparison reads the
 * records through d->common.records; Locate and SortOn take the record lock while they do.
 */
#include "organiser/recordstore/Memtable.h"

#include "base/Cp1252.h"
#include "organiser/recordstore/Collation.h"
#include "organiser/recordstore/MemtableRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace memrecord;

// Comparing keys, the order of indexes, searching and sorting.

namespace {

// Compares byte by byte as unsigned values and, when asked, folds only ASCII a–z to upper case. On
// a common prefix the shorter string sorts first: "AB" against "ab" gives 0 when case-insensitive,
// and "ab" against "abc" gives -1.
int compareBytes(std::string_view a, std::string_view b, bool caseInsensitive)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (caseInsensitive) {
            if (ca >= 'a' && ca <= 'z')
                ca -= 32;
            if (cb >= 'a' && cb <= 'z')
                cb -= 32;
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Builds the three-way result from operator< alone, so large int64 values need no subtraction that
// could overflow.
template <typename T> int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A NaN read from a file sorts after every number, so the order stays total.
int compareDoubles(double a, double b)
{
    const bool na = std::isnan(a);
    const bool nb = std::isnan(b);
    // Two NaNs compare equal; (NaN, 3.0) gives 1 and (3.0, NaN) gives -1.
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1);
    return compareValues(a, b);
}
// Maps the definition flags one by one, so an index built from a definition never carries
// partial-key or ignore-locale options.
TMemTableCompareOptions indexOptionsToCompare(TIndexOptions o)
{
    TMemTableCompareOptions r;
    if (o.contains(ixUnique))
        r << mtcoUnique;
    if (o.contains(ixCaseInsensitive))
        r << mtcoCaseInsensitive;
    if (o.contains(ixDescending))
        r << mtcoDescending;
    return r;
}
} // namespace

// Only the field numbers and their order are compared, not each item's comparison options.
bool TMemFieldList::sameFields(const TMemFieldList& other) const
{
    if (items.size() != other.items.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].field != other.items[i].field)
            return false;
    }
    return true;
}

// A linear, case-insensitive name match that returns the first index so named, or null.
TMemIndex* TMemIndexes::find(const QString& name) const
{
    for (const auto& index : list) {
        if (index->Name.compare(name, Qt::CaseInsensitive) == 0)
            return index.get();
    }
    return nullptr;
}

// Walks the fields in list order and returns the first nonzero result, so earlier fields decide.
// Under partial key, the record's text is cut to the key's length and a matching cut ends the walk
// with 0 and sets *partial: key "Sm" against "Smith" gives 0 with *partial true. *partial is only
// ever set, never cleared, so the caller must initialise it.
int TMemTable::compareKeys(const char* key, const char* rec, const TMemFieldList& fields,
                           bool* partial) const
{
    const Layout& L = *m_layout;
    for (const TMemFieldListItem& item : fields.items) {
        const int f = item.field;
        const bool nk = L.isNull(key, f);
        const bool nr = L.isNull(rec, f);
        int c = 0;
        bool cut = false;
        if (nk || nr) {
            // A null equals another null and sorts before any value.
            c = (nk && nr) ? 0 : (nk ? -1 : 1);
        } else {
            switch (L.fieldSlots[f].kind) {
            case Layout::Kind::Double:
                c = compareDoubles(L.getDouble(key, f), L.getDouble(rec, f));
                break;
            case Layout::Kind::Bytes: {
                const std::string_view k = L.getBytes(key, f);
                std::string_view r = L.getBytes(rec, f);
                // A record text shorter than the key is not cut, but it is still flagged, so a key
                // longer than the record gives a nonzero result first.
                if (item.options.contains(mtcoPartialKey) && r.size() != k.size()) {
                    cut = true;
                    if (r.size() > k.size())
                        r = r.substr(0, k.size());
                }
                const bool ci = item.options.contains(mtcoCaseInsensitive);
                // Ignore-locale compares raw bytes; otherwise the collation module decides.
                c = item.options.contains(mtcoIgnoreLocale) ? compareBytes(k, r, ci)
                                                            : collation::compare(k, r, ci);
                break;
            }
            // The I32, I64 and Bool slots are all compared as int64 through getInt.
            default:
                c = compareValues(L.getInt(key, f), L.getInt(rec, f));
                break;
            }
        }
        // Descending flips only this field's result, before the early return.
        if (item.options.contains(mtcoDescending))
            c = -c;
        if (c != 0)
            return c;
        // Only a field that was actually cut stops the walk; equal texts of full length go on to
        // the next field.
        if (cut) {
            if (partial)
                *partial = true;
            return 0;
        }
    }
    return 0;
}

// Splits on ';', trims each piece and skips empty ones, so "Name; ;City" gives two items and an
// empty string gives an empty list. Every item gets the same options.
TMemFieldList TMemTable::parseFieldList(const QString& fields,
                                        TMemTableCompareOptions options) const
{
    TMemFieldList list;
    const QStringList names = fields.split(u';');
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        int found = -1;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i]->FieldName().compare(name, Qt::CaseInsensitive) == 0) {
                found = int(i);
                break;
            }
        }
        // An unknown or blob field throws before any list is returned.
        if (found < 0)
            throw EMemTableError(QStringLiteral("%1: Field '%2' not found").arg(m_name, name));
        if (isBlobType(m_fields[found]->DataType()))
            throw EMemTableError(QStringLiteral("Can't index on field %1").arg(name));
        list.items.push_back({found, options});
    }
    return list;
}

// Needs index.ids sorted by index.Fields. It is a lower bound: for keys 1,3,3,5 and a new key 3 it
// returns 1, before the equal keys.
std::size_t TMemTable::insertPosition(const TMemIndex& index, const char* data) const
{
    // The first record whose key is not less than the new one.
    const auto& ids = index.ids;
    std::size_t lo = 0, hi = ids.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (compareKeys(data, d->common.records[ids[mid]], index.Fields) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Returns the id's position in the index, or ids.size() when the id is absent.
std::size_t TMemTable::findPosition(const TMemIndex& index, std::uint32_t id) const
{
    const auto& ids = index.ids;
    // Row order, an invalid index and an index whose upkeep is suspended are not sorted by key, so
    // only the linear scan below is correct for them; an id missed in the run of equal keys also
    // falls through to that scan.
    if (!index.IsRowOrder && index.Valid && !m_maintenanceSuspended) {
        const char* data = d->common.records[id];
        for (std::size_t p = insertPosition(index, data); p < ids.size(); ++p) {
            if (ids[p] == id)
                return p;
            if (compareKeys(data, d->common.records[ids[p]], index.Fields) != 0)
                break;
        }
    }
    return std::size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// Scans the run of equal keys in each unique index, and any record there other than selfId throws.
// A selfId that no record has, such as -1, makes any equal key a duplicate.
void TMemTable::checkUnique(const char* data, int selfId) const
{
    for (const auto& index : d->indexes.list) {
        if (index->IsRowOrder || !index->Options.contains(mtcoUnique))
            continue;
        for (std::size_t p = insertPosition(*index, data); p < index->ids.size(); ++p) {
            const std::uint32_t other = index->ids[p];
            if (compareKeys(data, d->common.records[other], index->Fields) != 0)
                break;
            if (int(other) != selfId)
                throw EMemTableError(QStringLiteral("Duplicate index value. Operation aborted."));
        }
    }
}

// Drops the defined indexes and the sort index alike. The cursor falls back to row order if it
// stood on one of them, while m_pos is left as it was.
void TMemTable::dropAllIndexesButRowOrder()
{
    auto& list = d->indexes.list;
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const auto& i) { return !i->IsRowOrder; }),
        list.end());
    if (d->current && !d->current->IsRowOrder)
        d->current = d->rowOrder;
}

void TMemTable::createIndexesFromDefs()
{
    // Every definition is checked before anything changes.
    std::vector<std::unique_ptr<TMemIndex>> built;
    // parseFieldList may throw here; built is then discarded and the table's indexes stay
    // unchanged.
    for (const TIndexDef& def : m_indexDefs) {
        auto index = std::make_unique<TMemIndex>();
        index->Name = def.Name;
        index->Options = indexOptionsToCompare(def.Options);
        index->Fields = parseFieldList(def.Fields, index->Options);
        built.push_back(std::move(index));
    }
    auto& list = d->indexes.list;
    // Keeps the row order and the sort index and drops the old defined indexes.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [](const auto& i) { return !i->IsRowOrder && i->Name != SortIndexName; }),
        list.end());
    // Row order first, then the defined indexes, then the sort index.
    auto at = std::find_if(list.begin(), list.end(),
                           [](const auto& i) { return i->Name == SortIndexName; });
    // Each index starts from a copy of the row order and is sorted by fullBuild. insert returns
    // the new element and +1 moves past it, so the definitions keep their order ahead of the sort
    // index, or go to the end when there is none.
    for (auto& index : built) {
        index->ids = d->rowOrder->ids;
        fullBuild(*index);
        at = list.insert(at, std::move(index)) + 1;
    }
}

// Moves the cursor to the first record in the current ordering whose named fields match values,
// and returns false without moving when none matches.
bool TMemTable::Locate(const QString& fields, const TVariant& values, TLocateOptions options)
{
    checkActive();
    checkBrowseMode();

    TMemTableCompareOptions compare;
    if (options.contains(loCaseInsensitive))
        compare << mtcoCaseInsensitive;
    if (options.contains(loPartialKey))
        compare << mtcoPartialKey;
    const TMemFieldList search = parseFieldList(fields, compare);

    // A single value is treated as a list of one; values beyond the number of fields are ignored.
    std::vector<TVariant> single;
    const std::vector<TVariant>* items = &single;
    if (values.isArray()) {
        if (values.dimensions() != 1)
            throw EMemTableError(
                QStringLiteral("Values variant array has invalid dimension count"));
        items = &values.items();
    } else {
        single.push_back(values);
    }
    if (items->size() < search.items.size())
        throw EMemTableError(QStringLiteral("More fields than values"));

    // Only the searched fields get set; every other field stays null, as a default TFieldValue is.
    TRecordBuffer key(m_fields.size());
    for (std::size_t i = 0; i < search.items.size(); ++i) {
        const TVariant& v = (*items)[i];
        const TField& field = *m_fields[search.items[i].field];
        TFieldValue& kv = key[search.items[i].field];
        switch (v.kind()) {
        case TVariant::Kind::Unassigned:
        case TVariant::Kind::Null:
            kv = TFieldValue();
            break;
        case TVariant::Kind::String: {
            QByteArray text = cp1252::fromUnicode(v.toStringValue());
            if (storageOf(field.DataType()) == TStorage::Bytes) {
                // Text stops at its first zero byte.
                const qsizetype zero = text.indexOf('\0');
                if (zero >= 0)
                    text.truncate(zero);
                // One byte more than the field holds, so a longer text never matches.
                if (field.DataType() == ftString && text.size() > field.Size() + 1)
                    text.truncate(field.Size() + 1);
                kv.null = false;
                kv.s.assign(text.constData(), std::size_t(text.size()));
            } else {
                field.convertText(text, kv);
            }
            break;
        }
        case TVariant::Kind::DateTime:
        case TVariant::Kind::Float:
            field.convertDateTime(v.toFloat(), kv);
            if (field.DataType() == ftFloat || field.DataType() == ftDateTime)
                kv.d = v.toFloat();
            break;
        case TVariant::Kind::Boolean:
        case TVariant::Kind::Integer:
            if (storageOf(field.DataType()) == TStorage::Bytes) {
                field.convertText(v.kind() == TVariant::Kind::Boolean
                                      ? QByteArray(v.toBool() ? "True" : "False")
                                      : QByteArray::number(qlonglong(v.toInt())),
                                  kv);
            } else if (storageOf(field.DataType()) == TStorage::Double) {
                kv.null = false;
                kv.d = double(v.toInt());
            } else {
                kv.null = false;
                // Currency and BCD are held as integers scaled by 10000, so 12 is searched as
                // 120000.
                const bool money = field.DataType() == ftCurrency || field.DataType() == ftBCD;
                kv.i = money ? v.toInt() * 10000 : v.toInt();
                // Any nonzero integer becomes 1, so 5 matches a true boolean.
                if (field.DataType() == ftBoolean)
                    kv.i = kv.i != 0;
            }
            break;
        case TVariant::Kind::Array:
            throw EMemTableError(
                QStringLiteral("Values variant array has invalid dimension count"));
        }
    }

    std::lock_guard guard(d->common.lock);
    // The key is packed like a record so that compareKeys can read it with the same layout.
    const TRecordPtr keyRecord = packRecord(key, 0);
    const char* keyData = keyRecord.get();
    const auto& ids = d->current->ids;
    std::ptrdiff_t found = -1;

    // Binary search is used only on a valid, sorted index with more than 20 ids; otherwise a
    // linear scan from the start finds the first match in the current order.
    bool binary = !d->current->IsRowOrder && d->current->Valid && ids.size() > 20;
    if (binary && !d->current->Fields.sameFields(search)) {
        // A leading part of the index's fields with the same comparison gives the same first
        // match as a scan, so it may be searched the same way.
        const auto& idx = d->current->Fields.items;
        // Only a strict prefix qualifies, with the same field at each position and the same
        // options apart from unique. With an index on (Name, City), a search on Name alone
        // qualifies, while a search on City, or a case-insensitive search of a case-sensitive
        // index, falls back to scanning.
        binary = search.items.size() < idx.size();
        for (std::size_t i = 0; binary && i < search.items.size(); ++i) {
            TMemTableCompareOptions indexOptions = idx[i].options;
            indexOptions.remove(mtcoUnique);
            binary =
                idx[i].field == search.items[i].field && indexOptions == search.items[i].options;
        }
    }
    if (binary) {
        std::size_t lo = 0, hi = ids.size();
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (compareKeys(keyData, d->common.records[ids[mid]], search) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        // A lower bound leaves the first equal key at lo, and partial matches count as equal
        // because compareKeys returns 0 for them.
        if (lo < ids.size() && compareKeys(keyData, d->common.records[ids[lo]], search) == 0)
            found = std::ptrdiff_t(lo);
    } else {
        for (std::size_t p = 0; p < ids.size(); ++p) {
            if (compareKeys(keyData, d->common.records[ids[p]], search) == 0) {
                found = std::ptrdiff_t(p);
                break;
            }
        }
    }
    if (found < 0)
        return false;
    // m_pos is a position in the current ordering, not a record id.
    m_pos = int(found);
    m_eof = false;
    return true;
}

// Gives equal keys a strict tie order, so no two ids ever compare equal and the result does not
// depend on how the records were first arranged. For equal keys with sequence 0 (id 7), 5 (id 2)
// and 0 (id 3), the order is 3, 7, 2.
void TMemTable::fullBuild(TMemIndex& index)
{
    const auto& recs = d->common.records;
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const char* ra = recs[a];
        const char* rb = recs[b];
        const int c = compareKeys(ra, rb, index.Fields);
        if (c != 0)
            return c < 0;
        // Equal keys: records unchanged since the load first, in id order; then the ones
        // added or changed since, in the order they were posted.
        const std::uint32_t sa = readU32(ra) & SequenceMask;
        const std::uint32_t sb = readU32(rb) & SequenceMask;
        if ((sa == 0) != (sb == 0))
            return sa == 0;
        if (sa != sb)
            return sa < sb;
        return a < b;
    };
    // Files are saved in their sort order, so after a load the records usually stand in it
    // already; one pass finds that out.
    if (!std::is_sorted(index.ids.begin(), index.ids.end(), less))
        std::sort(index.ids.begin(), index.ids.end(), less);
    // Valid is set even when nothing moved, which lets findPosition and Locate binary-search the
    // index.
    index.Valid = true;
}

// Replaces the single sort index with a new one on the given fields, or with none when the list is
// empty, and makes it current; an inactive table is left alone.
void TMemTable::SortOn(const QString& fields, TMemTableCompareOptions options)
{
    if (!Active())
        return;
    checkBrowseMode();
    const TMemFieldList list = parseFieldList(fields, options);
    const bool none = list.items.empty();

    std::lock_guard guard(d->common.lock);
    // The record id is taken before the old sort index goes, since its position there means
    // nothing in the new order.
    const int currentId = CurrentRecordId();
    auto& indexes = d->indexes.list;
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [](const auto& i) { return i->Name == SortIndexName; }),
                  indexes.end());
    // d->current may have pointed at the erased index, so it is reset before any use.
    d->current = d->rowOrder;
    if (!none) {
        auto index = std::make_unique<TMemIndex>();
        index->Name = SortIndexName;
        index->Fields = list;
        index->Options = options;
        index->ids = d->rowOrder->ids;
        fullBuild(*index);
        d->current = index.get();
        indexes.push_back(std::move(index));
    }
    const auto& ids = d->current->ids;
    const auto it =
        currentId < 0 ? ids.end() : std::find(ids.begin(), ids.end(), std::uint32_t(currentId));
    // The cursor stays on the same record when it is in the new order; otherwise it goes to the
    // first record, or to -1 with eof when there are none.
    if (it != ids.end()) {
        m_pos = int(it - ids.begin());
        m_eof = false;
    } else {
        m_pos = ids.empty() ? -1 : 0;
        m_eof = ids.empty();
    }
}
