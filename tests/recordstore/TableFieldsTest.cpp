// Field values: what each type keeps of an assignment and how it reads back.
#include "tests/recordstore/Tables.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Throws.h"

#include <gtest/gtest.h>

namespace {

// Lookup ignores case: "commento" and "GIORNO" both find their fields, and FieldName returns the
// spelling from the definition, not the text passed in.
TEST(TableFields, FieldByNameIgnoresCase)
{
    auto agenda = makeAgendaTable();
    EXPECT_EQ(agenda->FieldByName("commento").FieldName(), "Commento");
    EXPECT_EQ(agenda->FieldByName("GIORNO").DataType(), ftDate);
    EXPECT_EQ(agenda->FieldByName("Descrizione").Size(), 1024);
}

// FieldByName throws EMemTableError with the table name, a colon and the quoted field name, while
// FindField reports the same miss by returning nullptr.
TEST(TableFields, UnknownFieldNamesTableAndField)
{
    auto agenda = makeAgendaTable();
    EXPECT_TRUE(failsWith<EMemTableError>([&] { agenda->FieldByName("Pippo"); },
                                          "TabellaAgenda: Field 'Pippo' not found"));
    EXPECT_EQ(agenda->FindField("Pippo"), nullptr);
}

// Append starts a record in which every field is null; unassigned fields stay null after Post and
// read back null once First moves onto the record.
TEST(TableFields, NewRecordHasEveryFieldNull)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    for (int i = 0; i < agenda->FieldCount(); ++i)
        EXPECT_TRUE(agenda->Fields(i).IsNull()) << agenda->Fields(i).FieldName().toStdString();
    // Only Commento is assigned, so the other two fields checked below reach Post without ever
    // having been set.
    agenda->FieldByName("Commento").SetAsString("x");
    agenda->Post();
    agenda->First();
    EXPECT_TRUE(agenda->FieldByName("Giorno").IsNull());
    EXPECT_TRUE(agenda->FieldByName("Importanza").IsNull());
    EXPECT_FALSE(agenda->FieldByName("Commento").IsNull());
}

// What a string field stores of a text: at most its size in Windows-1252 bytes, up to the
// first zero byte; an empty text is a value, not null.
struct StoredText
{
    // Suffix of the generated test name, returned by the name lambda of the instantiation.
    const char* label;
    // Name of the field the bytes are assigned to.
    const char* field;
    QByteArray assigned; // Windows-1252 bytes given to SetAsBytes
    // Bytes AsBytes must return after Post, with nothing added and nothing padded.
    QByteArray stored;
};

class TextStorage : public ::testing::TestWithParam<StoredText>
{
};

// Reads back after Post and First, so the value checked is the one the posted record keeps.
TEST_P(TextStorage, KeepsWhatTheFieldHolds)
{
    const StoredText& c = GetParam();
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName(c.field).SetAsBytes(c.assigned);
    agenda->Post();
    agenda->First();
    const TField& f = agenda->FieldByName(c.field);
    EXPECT_FALSE(f.IsNull());
    EXPECT_EQ(f.AsBytes(), c.stored);
}

// Commento keeps 256 bytes and Preavviso 5: a 300-byte text comes back as 256 bytes, and "00.150"
// loses its sixth byte. The byte 0xe8 is one byte per character, so it is cut at 256 as well. The
// "ab\0cd" case gives an explicit length so the zero byte reaches the field, which keeps only
// "ab".
INSTANTIATE_TEST_SUITE_P(
    TableFields, TextStorage,
    ::testing::Values(StoredText{"LongTextCutToSize", "Commento", QByteArray(300, 'x'),
                                 QByteArray(256, 'x')},
                      StoredText{"AccentedTextCutInBytes", "Commento", QByteArray(300, '\xe8'),
                                 QByteArray(256, '\xe8')},
                      StoredText{"ExactlyTheSize", "Preavviso", "00.15", "00.15"},
                      StoredText{"OneByteTooMany", "Preavviso", "00.150", "00.15"},
                      StoredText{"EmptyTextIsNotNull", "Commento", "", ""},
                      StoredText{"TrailingBlanksKept", "Commento", "Natale  ", "Natale  "},
                      StoredText{"EndsAtZeroByte", "Commento", QByteArray("ab\0cd", 5), "ab"}),
    [](const auto& info) { return std::string(info.param.label); });

// Each accented letter and the euro sign is stored as a single byte, and AsString decodes those
// bytes back into a QString equal to the one assigned.
TEST(TableFields, UnicodeTextIsStoredAsWindows1252)
{
    auto agenda = makeAgendaTable();
    const QString text = QString::fromUtf8("Caffè già pagato: 5 €");
    agenda->Append();
    agenda->FieldByName("Commento").SetAsString(text);
    agenda->Post();
    agenda->First();
    EXPECT_EQ(agenda->FieldByName("Commento").AsBytes(),
              QByteArray("Caff\xe8 gi\xe0 pagato: 5 \x80"));
    EXPECT_EQ(agenda->FieldByName("Commento").AsString(), text);
}

// The six accented characters take six bytes in Windows-1252, against Preavviso's five. The sixth
// character is dropped, which shows that the size is counted on encoded bytes, not on characters.
TEST(TableFields, SizeCountsBytesOfAccentedText)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Preavviso").SetAsString(QString::fromUtf8("èàèàèà"));
    agenda->Post();
    agenda->First();
    EXPECT_EQ(agenda->FieldByName("Preavviso").AsString(), QString::fromUtf8("èàèàè"));
}

// The same date-time is given to both fields. Giorno keeps only the day (38346.0), while Ora keeps
// only the time, with day part 0 and 9 h 30 m = 32,400,000 + 1,800,000 = 34,200,000 ms.
TEST(TableFields, DateKeepsTheDayTimeKeepsTheTimeOfDay)
{
    auto agenda = makeAgendaTable();
    const TDateTime christmasMorning = day(2004, 12, 25) + hm(9, 30);
    agenda->Append();
    agenda->FieldByName("Giorno").SetAsDateTime(christmasMorning);
    agenda->FieldByName("Ora").SetAsDateTime(christmasMorning);
    agenda->Post();
    agenda->First();

    EXPECT_EQ(agenda->FieldByName("Giorno").AsDateTime(), 38346.0);
    const TDateTime time = agenda->FieldByName("Ora").AsDateTime();
    EXPECT_EQ(datetime::dateDay(time), 0);
    EXPECT_EQ(datetime::timeMsecs(time), 34200000);
}

// Adding 0.7 ms rounds to the nearest millisecond: 34,200,000.7 becomes 34,200,001, not
// 34,200,000.
TEST(TableFields, TimeIsRoundedToTheMillisecond)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Ora").SetAsDateTime(hm(9, 30) + 0.7 / datetime::MSecsPerDay);
    agenda->Post();
    agenda->First();
    EXPECT_EQ(datetime::timeMsecs(agenda->FieldByName("Ora").AsDateTime()), 34200001);
}

// Date text is day/month/year with slashes. Time text uses dots between hour, minute and second,
// with no leading zero on the hour. AsString writes each back in the same form.
TEST(TableFields, DateAndTimeTextsUseTheOrganiserConventions)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Giorno").SetAsString("25/12/2004");
    agenda->FieldByName("Ora").SetAsString("9.30.00");
    agenda->Post();
    agenda->First();
    EXPECT_EQ(agenda->FieldByName("Giorno").AsDateTime(), day(2004, 12, 25));
    EXPECT_EQ(agenda->FieldByName("Giorno").AsString(), "25/12/2004");
    EXPECT_EQ(datetime::timeMsecs(agenda->FieldByName("Ora").AsDateTime()), 34200000);
    EXPECT_EQ(agenda->FieldByName("Ora").AsString(), "9.30.00");
}

// For date and time fields an empty text clears a value that was already set, unlike a string
// field, where "" is a value.
TEST(TableFields, EmptyTextMakesDateAndTimeNull)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Giorno").SetAsDateTime(day(2004, 12, 25));
    agenda->FieldByName("Ora").SetAsDateTime(hm(9, 30));
    agenda->FieldByName("Giorno").SetAsString("");
    agenda->FieldByName("Ora").SetAsString("");
    agenda->Post();
    agenda->First();
    EXPECT_TRUE(agenda->FieldByName("Giorno").IsNull());
    EXPECT_TRUE(agenda->FieldByName("Ora").IsNull());
}

// The smallest 32-bit int is written as -2147483647 - 1 because the literal 2147483648 does not
// fit in int. Clear after SetAsString leaves Mail null.
TEST(TableFields, IntegerBooleanAndClear)
{
    auto agenda = makeAgendaTable();
    agenda->Append();
    agenda->FieldByName("Importanza").SetAsInteger(-2147483647 - 1);
    agenda->FieldByName("InviaMail").SetAsBoolean(true);
    agenda->FieldByName("Mail").SetAsString("a@b.it");
    agenda->FieldByName("Mail").Clear();
    agenda->Post();
    agenda->First();
    EXPECT_EQ(agenda->FieldByName("Importanza").AsInteger(), -2147483647 - 1);
    EXPECT_TRUE(agenda->FieldByName("InviaMail").AsBoolean());
    EXPECT_TRUE(agenda->FieldByName("Mail").IsNull());
}

} // namespace
