#pragma once

#include <QString>

#include <vector>

namespace natalis {

struct SettingsRecords;

// A setting whose text goes into the block as typed and is not well-formed markup there.
struct BadMarkup {
    QString valueName; // the setting's name in the settings file
    QString reason;    // the XML parser's message
};

// The settings written into the block as typed (markers, headings, layouts, words, column
// headings, messages) of the sections that are on, each checked on its own as markup between
// two tags, placeholders filled with plain words. A value of the collection never breaks the
// block (it is escaped), so these are where a block that would break the template comes from.
std::vector<BadMarkup> FindBadMarkup(const SettingsRecords& records);

} // namespace natalis
