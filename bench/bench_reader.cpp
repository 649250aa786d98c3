// bench_reader [FOLDER]: the CPU time of the database reader beside a bare walk of the same file
// with libmdb, on generated collections of 10,000, 100,000 and 1,000,000 rows. The reader's
// figure is a whole opening and reading as the program asks for it (this day and the next 7
// days): the process started, the file opened, ArtistPerson and ArtistPersonType walked, the
// kept rows sent. The bare walk is the least any reading must do: libmdb's data pages of
// ArtistPerson one after the other (mdb_read_next_dpg), every row taken apart (mdb_crack_row)
// and the month-day of Date1 and Date2 compared straight from the page bytes, in this process.
// The best of five of each. The collections are written into FOLDER (default: a folder under the
// system's temporary folder) and kept for the next time.
#include "data/database.h"
#include "data/monthdays.h"

#include "benchcollection.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// mdbtools.h includes these inside extern "C"; they must come first.
#include <glib.h>
#include <iconv.h>

#include <mdbtools.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

namespace {

using namespace natalis;

const QDate today(2025, 4, 15);

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// The CPU time (user and system) of the reader processes ended so far.
double childrenCpu() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ownCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The reader's CPU time for one opening and reading; the rows kept, or -1 when it failed.
long readerRun(const QString& file, double& cpu) {
    const double before = childrenCpu();
    long kept = -1;
    {
        CollectionDatabase db;
        if (db.open(file)) {
            const auto rows = db.read(ThisDayMonthDays(today), ForthcomingMonthDays(today, 7));
            if (rows)
                kept = long((*rows)->persons.size());
        }
    }
    cpu = childrenCpu() - before;
    return kept;
}

// Characters 5 to 8 of a Jet 4 text as stored (compressed or UTF-16LE) match the set.
bool onMonthDay(const MonthDaySet& set, const unsigned char* bytes, int size) {
    char digits[4];
    if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        if (size < 10)
            return false;
        std::memcpy(digits, bytes + 6, 4);
    } else {
        if (size < 16)
            return false;
        for (int i = 0; i < 4; ++i)
            digits[i] = bytes[8 + 2 * i + 1] == 0 ? char(bytes[8 + 2 * i]) : 'x';
    }
    return set.containsDigits(digits);
}

// The bare walk's CPU time; the rows on a wanted month-day, or -1 when the file cannot be read.
long bareWalk(const QString& file, double& cpu) {
    const MonthDaySet thisDay = ThisDayMonthDays(today);
    const MonthDaySet forthcoming = ForthcomingMonthDays(today, 7);
    const double before = ownCpu();
    long kept = -1;
    MdbHandle* mdb = mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS);
    if (mdb && !mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        mdb = nullptr;
    }
    MdbTableDef* table =
        mdb ? mdb_read_table_by_name(mdb, const_cast<gchar*>("ArtistPerson"), MDB_TABLE) : nullptr;
    if (table && mdb_read_columns(table)) {
        int date1 = -1;
        int date2 = -1;
        for (unsigned int i = 0; i < table->num_cols; ++i) {
            const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            if (std::strcmp(col->name, "Date1") == 0)
                date1 = int(i);
            else if (std::strcmp(col->name, "Date2") == 0)
                date2 = int(i);
        }
        std::vector<MdbField> fields(table->num_cols);
        kept = 0;
        mdb_rewind_table(table);
        while (date1 >= 0 && date2 >= 0 && mdb_read_next_dpg(table)) {
            const int rows = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
            for (int r = 0; r < rows; ++r) {
                int start = 0;
                size_t size = 0;
                if (mdb_find_row(mdb, r, &start, &size) != 0 || size == 0 || (start & 0x4000) ||
                    mdb_crack_row(table, start & 0x1fff, size, fields.data()) < 0)
                    continue;
                const MdbField& d1 = fields[size_t(date1)];
                const MdbField& d2 = fields[size_t(date2)];
                const bool one =
                    !d1.is_null && (onMonthDay(thisDay, mdb->pg_buf + d1.start, d1.siz) ||
                                    onMonthDay(forthcoming, mdb->pg_buf + d1.start, d1.siz));
                const bool two = !d2.is_null && onMonthDay(thisDay, mdb->pg_buf + d2.start, d2.siz);
                kept += one || two ? 1 : 0;
            }
        }
    }
    if (table)
        mdb_free_tabledef(table);
    if (mdb)
        mdb_close(mdb);
    cpu = ownCpu() - before;
    return kept;
}

} // namespace

int main(int argc, char** argv) {
    const QString folder = argc > 1
                               ? QString::fromLocal8Bit(argv[1])
                               : QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                     QStringLiteral("/natalis-bench");
    QDir().mkpath(folder);
    std::printf("%10s %14s %14s %7s %10s %10s\n", "rows", "reader CPU ms", "bare walk ms", "ratio",
                "kept", "bare kept");
    for (const std::uint64_t rows : {10000ull, 100000ull, 1000000ull}) {
        const QString file = bench::Collection(folder, rows);
        if (file.isEmpty())
            return 1;
        double reader = -1;
        double bare = -1;
        long kept = 0;
        long bareKept = 0;
        for (int i = 0; i < 5; ++i) {
            double cpu = 0;
            kept = readerRun(file, cpu);
            if (kept >= 0 && (reader < 0 || cpu < reader))
                reader = cpu;
            bareKept = bareWalk(file, cpu);
            if (bareKept >= 0 && (bare < 0 || cpu < bare))
                bare = cpu;
        }
        if (kept < 0 || bareKept < 0) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%10llu %14.1f %14.1f %6.2fx %10ld %10ld\n",
                    static_cast<unsigned long long>(rows), reader * 1000, bare * 1000,
                    bare > 0 ? reader / bare : 0.0, kept, bareKept);
    }
    return 0;
}
