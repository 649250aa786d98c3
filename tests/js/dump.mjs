// Prints every user table of a Jet file as JSON, read by mdb-reader (a reader independent of
// mdbtools): {"tables":[{"name":..., "columns":[{"name","type","size"}], "rows":[[...], ...]}]}.
// NULL comes out as null, so it is told apart from the empty text.
// Usage: node dump.mjs FILE.mdb
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const file = process.argv[2];
if (!file) {
    console.error("usage: node dump.mjs FILE.mdb");
    process.exit(2);
}
try {
    const reader = new MDBReader(readFileSync(file));
    const tables = reader.getTableNames().map((name) => {
        const table = reader.getTable(name);
        const columns = table.getColumns();
        const rows = table.getData().map((row) => columns.map((c) => row[c.name]));
        return {
            name,
            rowCount: table.rowCount,
            columns: columns.map((c) => ({ name: c.name, type: c.type, size: c.size })),
            rows,
        };
    });
    process.stdout.write(JSON.stringify({ tables }) + "\n");
} catch (e) {
    console.error(`dump.mjs: ${file}: ${e.message}`);
    process.exit(1);
}
