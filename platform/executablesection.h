#pragma once

#include <QByteArray>
#include <QString>

namespace natalis {

// What reading a named section of a program file found. The words a person reads are made by
// the caller: this layer only tells the cases apart.
struct ExecutableSection {
    enum class Outcome {
        Found,       // `contents` holds the section's bytes
        Absent,      // a sound program file without such a section
        Unreadable,  // the file cannot be opened; `reason` says why
        NotAProgram, // not an ELF file of a class and byte order we know
        Damaged,     // its headers point outside the file or contradict each other
    };
    Outcome outcome = Outcome::Absent;
    QByteArray contents;
    QString reason;
};

// The contents of the section `name` of the ELF file `path`, of either class and byte order.
ExecutableSection ReadExecutableSection(const QString& path, const char* name);

} // namespace natalis
