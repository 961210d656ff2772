#pragma once

// The inner parts of a record table, shared by the table's own source files and the stream
// formats: none of this is part of what users of the table see.

#include "organiser/recordstore/Memtable.h"

#include <mutex>

// One field value outside the table: the edit buffer and the loader use it.
struct TFieldValue
{
    bool null = true;
    std::int64_t i = 0;
    double d = 0;
    std::string s;
};

// Frees a record block taken from the heap; blocks inside a shared block belong to the block.
struct TRecordRelease
{
    void operator()(char* data) const;
};

// One field of an index or a search, with its comparison options.
struct TMemFieldListItem
{
    int field;
    TMemTableCompareOptions options;
};

// An ordered list of fields, each with its own comparison options.
class TMemFieldList
{
public:
    std::vector<TMemFieldListItem> items;
    bool sameFields(const TMemFieldList& other) const;
};

// One ordering of a table's records (their ids).
class TMemIndex
{
public:
    QString Name;
    TMemFieldList Fields;
    bool IsRowOrder = false;
    bool Valid = true;
    TMemTableCompareOptions Options;
    std::vector<std::uint32_t> ids;
};

// The set of orderings of a table: the row order first, then one per index definition,
// then at most one sort index.
class TMemIndexes
{
public:
    std::vector<std::unique_ptr<TMemIndex>> list;
    TMemIndex* find(const QString& name) const;
};

// The record list shared by the cursor and the indexes; a record is one block of memory.
// Records read from a file are packed into large shared blocks (freed with the list); records
// posted later have blocks of their own.
class TMemCommon
{
public:
    ~TMemCommon();
    std::recursive_mutex lock;
    std::vector<char*> records;         // by record id; null where the id is free
    std::vector<std::uint32_t> freeIds; // last freed on top
    std::size_t count = 0;
    std::uint32_t addRecord(char* data);
    void removeRecord(std::uint32_t id);
    void replaceRecord(std::uint32_t id, char* data);
    void clear();
    char* allocate(std::size_t size, bool shared);
    static char* newSharedBlock();
    static void release(char* data);

private:
    struct TBlockRelease
    {
        void operator()(char* block) const;
    };
    std::vector<std::unique_ptr<char, TBlockRelease>> m_blocks;
    std::size_t m_blockUsed = 0;
    std::size_t m_blockSize = 0;
};

// The records, their orderings and the value buffers of a table.
struct TMemTable::Data
{
    TMemCommon common;
    TMemIndexes indexes;
    TMemIndex* rowOrder = nullptr;
    TMemIndex* current = nullptr;
    TRecordBuffer editBuffer;
    TRecordBuffer loadBuffer;
    mutable TFieldValue readScratch;
};

// What a stream format does to a table while it loads it, and the lock a save or a load holds.
class TMemTableLoader
{
public:
    explicit TMemTableLoader(TMemTable& table) : m_table(table) {}

    std::recursive_mutex& recordLock() { return m_table.d->common.lock; }
    void loadReplaceFieldDefs() { m_table.loadReplaceFieldDefs(); }
    TField& loadAddField(const TFieldDef& def) { return m_table.loadAddField(def); }
    void loadReopen() { m_table.loadReopen(); }
    void loadReplaceIndexDefs() { m_table.loadReplaceIndexDefs(); }
    void loadAddIndexDef(const TIndexDef& def) { m_table.loadAddIndexDef(def); }
    // A load starts once the signature and version were read, and always ends with
    // loadFinish.
    void loadBegin() { m_table.loadBegin(); }
    void loadReserve(std::size_t expectedRecords) { m_table.loadReserve(expectedRecords); }
    TRecordBuffer& loadBuffer() { return m_table.d->loadBuffer; }
    void loadAppendRecord() { m_table.loadAppendRecord(); }
    // Rebuilds every index (throws on a duplicate key in a unique index).
    void loadFinish(bool indexDefsRead) { m_table.loadFinish(indexDefsRead); }
    std::int64_t autoIncValue() const { return m_table.m_autoInc; }
    void raiseAutoInc(std::int64_t value)
    {
        if (value > m_table.m_autoInc)
            m_table.m_autoInc = value;
    }
    // Estimated bytes of one record in a table file, to size the record list before a load.
    std::size_t estimatedFileRecordSize() const { return m_table.estimatedFileRecordSize(); }

private:
    TMemTable& m_table;
};
