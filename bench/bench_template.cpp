// bench_template [FOLDER]: times the merge of a block into templates that are one very long line
// (8, 16, 32 and 50 MB before the anchor line), read, searched for the markers, backed up,
// checked and written as a run does: elements with text, once as clean UTF-8 and once with stray
// 8-bit bytes in it, and one long construct each: a comment, a CDATA section, an attribute value
// and text. Each template is merged twice, the second time as an unchanged template whose
// surroundings of the block are known to be well-formed. The time should grow with the size,
// not with its square: 50 MB in about a second.
#include "report/merge.h"
#include "report/resultsgrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <optional>

using namespace natalis;

namespace {

// What the long line holds.
enum class Body { Elements, StrayBytes, Comment, Cdata, Attribute, Text };

struct BodyKind {
    Body body;
    const char* name;
    const char* open;  // before the megabytes
    const char* close; // after them
};

const BodyKind bodies[] = {
    {Body::Elements, "elements", "", ""},
    {Body::StrayBytes, "+8bit", "", ""},
    {Body::Comment, "comment", "<!--", "-->"},
    {Body::Cdata, "CDATA", "<![CDATA[", "]]>"},
    {Body::Attribute, "attribute", "<p title=\"", "\"/>"},
    {Body::Text, "text", "<p>", "</p>"},
};

// One line of `megabytes` MB (elements with a few non-ASCII letters and a stray byte every
// megabyte when asked, or one construct of letters), then the anchor line.
bool writeTemplate(const QString& fileName, int megabytes, const BodyKind& kind) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray megabyte;
    megabyte.reserve(1 << 20);
    const bool elements = kind.body == Body::Elements || kind.body == Body::StrayBytes;
    while (megabyte.size() < (1 << 20) - 64)
        megabyte += elements ? "<p class=\"x\">Gr\xC3\xB6\xC3\x9F"
                               "e und Stra\xC3\x9F"
                               "e</p>"
                             : "Gr\xC3\xB6\xC3\x9F"
                               "e und Stra\xC3\x9F"
                               "e ";
    if (kind.body == Body::StrayBytes)
        megabyte += "caf\xE9";
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>");
    file.write(kind.open);
    for (int i = 0; i < megabytes; ++i)
        file.write(megabyte);
    file.write(kind.close);
    file.write("\n<!-- Database information -->\n</root>\n");
    return file.error() == QFileDevice::NoError;
}

// One merge of a heading line, as a run does it: the wall time and the process's CPU time.
struct Timing {
    double seconds = 0;
    double cpu = 0;
};

std::optional<Timing> mergeOnce(const MergeTarget& target) {
    ResultsGrid grid;
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    auto plan = PlanMerge(target);
    if (!plan) {
        std::fprintf(stderr, "The merge failed: %s\n", qPrintable(plan.error()));
        return std::nullopt;
    }
    const auto merged = MergeIndexXsl(
        *plan, target,
        [](SectionLines& lines) { lines.AddSectionLine(0, QStringLiteral("<p>heading</p>")); },
        grid, nullptr);
    const Timing timing{timer.nsecsElapsed() / 1e9,
                        double(std::clock() - cpuStart) / CLOCKS_PER_SEC};
    if (!merged || merged->status != MergeStatus::Written) {
        std::fprintf(stderr, "The merge failed: %s\n",
                     merged ? "nothing written" : qPrintable(merged.error()));
        return std::nullopt;
    }
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    // The first merge of a template checks it whole; a merge into the same template again checks
    // only its new block.
    std::printf("%-16s %-12s %10s %10s %10s %10s\n", "template", "bytes", "first s", "first cpu",
                "again s", "again cpu");
    for (const BodyKind& kind : bodies) {
        for (const int megabytes : {8, 16, 32, 50}) {
            const QString checked = folder + QStringLiteral("/checked.txt");
            QFile::remove(checked);
            const MergeTarget target{folder + QStringLiteral("/index.xsl"),
                                     folder + QStringLiteral("/index-backup.xsl"),
                                     QStringLiteral("<!-- Begin Natalis -->"),
                                     QStringLiteral("<!-- End Natalis -->"),
                                     QString(),
                                     checked};
            if (!writeTemplate(target.indexXslFile, megabytes, kind)) {
                std::fprintf(stderr, "Cannot write %s\n", qPrintable(target.indexXslFile));
                return 1;
            }
            const auto first = mergeOnce(target);
            const auto again = first ? mergeOnce(target) : std::nullopt;
            if (!again)
                return 1;
            std::printf("%3d MB %-9s %12lld %10.2f %10.2f %10.2f %10.2f\n", megabytes, kind.name,
                        static_cast<long long>(QFileInfo(target.indexXslFile).size()),
                        first->seconds, first->cpu, again->seconds, again->cpu);
            std::fflush(stdout);
        }
    }
    return 0;
}
