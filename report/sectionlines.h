#pragma once

#include <QString>
#include <QStringList>

namespace natalis {

// Where a section's lines go: straight into the new template during a run, or into a list.
class SectionLines {
public:
    virtual ~SectionLines() = default;
    // Appends `line` after `indent` tabs when indent is 1 to 7 (no tabs for any other value).
    void AddSectionLine(int indent, const QString& line) {
        add(indent >= 1 && indent <= 7 ? indent : 0, line);
    }

protected:
    // `line` after `tabs` tab characters.
    virtual void add(int tabs, const QString& line) = 0;
};

// The lines kept in a list, for the steps that look at them afterwards.
class SectionLineList : public SectionLines {
public:
    QStringList lines;

protected:
    void add(int tabs, const QString& line) override {
        lines << (tabs ? QString(tabs, QLatin1Char('\t')) + line : line);
    }
};

// The three lines that give a section's table separate borders when the data the host transforms
// comes from its data server (the SERVER keyword).
void AddServerModeStyle(SectionLines& out);

} // namespace natalis
