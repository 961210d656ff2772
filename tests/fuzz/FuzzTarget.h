#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// What the fuzz targets share: a finding, the outcome of one input, and the seed files a
// target starts mutating from.

// A fault the code under test must never show beyond crashes and sanitizer reports (a table
// that walks differently from its count, a file written outside its folder).
class FuzzFinding : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Ends the check of an input with a finding.
[[noreturn]] inline void finding(const std::string& text)
{
    throw FuzzFinding(text);
}

struct CheckOutcome
{
    bool loaded = false;
    std::string refusal; // the code's own message when the input was refused
};

struct SeedFile
{
    QString name;
    QByteArray bytes;
};

// A target for the replay driver: its name (for the finding file, "<name>-finding.dat"), the
// check of one input (refusals come back in the outcome; a FuzzFinding or any other exception
// is a finding), and its seeds, all of which must be accepted.
struct ReplayTarget
{
    const char* name;
    std::function<CheckOutcome(const std::uint8_t* data, std::size_t size)> check;
    std::vector<SeedFile> seeds;
};

// The target of this program, defined in the target's own file; both mains run it.
const ReplayTarget& fuzzTarget();

// The replay driver's main: mutates the seeds for a while, runs given files, or writes the
// seeds out as a corpus for libFuzzer (see ReplayMain.cpp).
int replayMain(int argc, char** argv, const ReplayTarget& target);
