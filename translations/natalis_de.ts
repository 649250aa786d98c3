<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source> at age %1</source>
        <translation> im Alter von %1 Jahren</translation>
    </message>
    <message>
        <source> (tomorrow)</source>
        <translation> (morgen)</translation>
    </message>
    <message>
        <source> (in %1 days)</source>
        <translation> (in %1 Tagen)</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; could not be written: %2</source>
        <translation>Der Kalender &quot;%1&quot; konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Es ist keine Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>Birthdays</source>
        <translation>Geburtstage</translation>
    </message>
    <message>
        <source>Birthdays (%1)</source>
        <translation>Geburtstage (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n Geburtstag</numerusform>
            <numerusform>%n Geburtstage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s)</source>
        <translation>
            <numerusform>%n Todestag</numerusform>
            <numerusform>%n Todestage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 written to &quot;%2&quot;.</source>
        <translation>%1 in &quot;%2&quot; geschrieben.</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) left out: the first date has no month or day, or is no date.</source>
        <translation>
            <numerusform>%n Zeile ausgelassen: Das erste Datum hat keinen Monat oder Tag oder ist kein Datum.</numerusform>
            <numerusform>%n Zeilen ausgelassen: Das erste Datum hat keinen Monat oder Tag oder ist kein Datum.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second date(s) left out: no month or day, or no date.</source>
        <translation>
            <numerusform>%n zweites Datum ausgelassen: kein Monat oder Tag oder kein Datum.</numerusform>
            <numerusform>%n zweite Daten ausgelassen: kein Monat oder Tag oder kein Datum.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n damaged row(s) of the table &quot;%1&quot; left out.</source>
        <translation>
            <numerusform>%n beschädigte Zeile der Tabelle &quot;%1&quot; ausgelassen.</numerusform>
            <numerusform>%n beschädigte Zeilen der Tabelle &quot;%1&quot; ausgelassen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConsoleMessageWords</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Answered: %1</source>
        <translation>Beantwortet: %1</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The row with ID %1 of the table &quot;%2&quot; was left out: %3.</source>
        <translation>Die Zeile mit der ID %1 der Tabelle &quot;%2&quot; wurde ausgelassen: %3.</translation>
    </message>
    <message>
        <source>A row of the table &quot;%1&quot; was left out: %2.</source>
        <translation>Eine Zeile der Tabelle &quot;%1&quot; wurde ausgelassen: %2.</translation>
    </message>
</context>
<context>
    <name>Dates</name>
    <message>
        <source>%1</source>
        <comment>the day of a date said in words, before the month&apos;s name</comment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>Entry</name>
    <message>
        <source>%1 %2; running without a window (--headless).</source>
        <translation>%1 %2; läuft ohne Fenster (--headless).</translation>
    </message>
    <message>
        <source>finds no display</source>
        <translation>findet keine Anzeige</translation>
    </message>
    <message>
        <source>cannot open its windows (%1: %2)</source>
        <translation>kann seine Fenster nicht öffnen (%1: %2)</translation>
    </message>
    <message>
        <source>it belongs to another version</source>
        <translation>es gehört zu einer anderen Version</translation>
    </message>
</context>
<context>
    <name>Headless</name>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>standard output could not be written (%1)</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>Ignored in the first argument: %1 (the keywords are quiet and server, as in quiet,server).</source>
        <translation>Im ersten Argument ignoriert: %1 (die Schlüsselwörter sind quiet und server, etwa quiet,server).</translation>
    </message>
    <message>
        <source>Ignored: %1 (only the first argument carries keywords).</source>
        <translation>Ignoriert: %1 (nur das erste Argument trägt Schlüsselwörter).</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Siehe --help.</translation>
    </message>
    <message>
        <source>--ics needs a file name.</source>
        <translation>--ics braucht einen Dateinamen.</translation>
    </message>
    <message>
        <source>--%1 belongs to a run; --ics writes only the calendar.</source>
        <translation>--%1 gehört zu einem Durchlauf; --ics schreibt nur den Kalender.</translation>
    </message>
    <message>
        <source>--%1 goes with --ics FILE.</source>
        <translation>--%1 gehört zu --ics DATEI.</translation>
    </message>
    <message>
        <source>--database FILE and --templates DIR go together.</source>
        <translation>--database DATEI und --templates ORDNER gehören zusammen.</translation>
    </message>
    <message>
        <source>--today needs a date as YYYY-MM-DD, not &quot;%1&quot;.</source>
        <translation>--today braucht ein Datum als JJJJ-MM-TT, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--ics-remind needs a number of days from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--ics-remind braucht eine Anzahl Tage von %1 bis %2, nicht &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot; (--%2): %3.</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden (--%2): %3.</translation>
    </message>
    <message>
        <source>Could not write the result file &quot;%1&quot;: %2</source>
        <translation>Die Ergebnisdatei &quot;%1&quot; konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>it could not be created</source>
        <translation>sie konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>the style-sheet link could not be written</source>
        <translation>der Verweis auf das Stylesheet konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the result file &quot;%1&quot; could not be written (%2)</source>
        <translation>die Ergebnisdatei &quot;%1&quot; konnte nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>die Einstellungsdatei</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>%1 cannot load its session bus module %2. Reinstall %1, or name the collection and its template folder: %3.</source>
        <translation>%1 kann sein Sitzungsbus-Modul %2 nicht laden. Installieren Sie %1 neu, oder geben Sie die Sammlung und ihren Vorlagenordner an: %3.</translation>
    </message>
    <message>
        <source>There is no session bus to reach %1 on (%2 asks %1 which collection is open). Run %2 inside your desktop session, or name the collection and its template folder: %3.</source>
        <translation>Es gibt keinen Sitzungsbus, über den %1 erreichbar wäre (%2 fragt %1, welche Sammlung geöffnet ist). Starten Sie %2 in Ihrer Desktop-Sitzung, oder geben Sie die Sammlung und ihren Vorlagenordner an: %3.</translation>
    </message>
    <message>
        <source>%1 is not running and the session bus cannot start it. Start %1 and try again, or name the collection and its template folder: %2.</source>
        <translation>%1 läuft nicht, und der Sitzungsbus kann es nicht starten. Starten Sie %1 und versuchen Sie es erneut, oder geben Sie die Sammlung und ihren Vorlagenordner an: %2.</translation>
    </message>
    <message>
        <source>Update %1, or name the collection and its template folder: %2.</source>
        <translation>Aktualisieren Sie %1, oder geben Sie die Sammlung und ihren Vorlagenordner an: %2.</translation>
    </message>
    <message>
        <source>%1&apos;s data server did not answer as expected. Try again when %1 has finished starting, or name the collection and its template folder: %2.</source>
        <translation>Der Datenserver von %1 hat nicht wie erwartet geantwortet. Versuchen Sie es erneut, wenn %1 fertig gestartet ist, oder geben Sie die Sammlung und ihren Vorlagenordner an: %2.</translation>
    </message>
    <message>
        <source>%1 was not running, so a new %1 was started, and it has no collection open. Set DefaultDBname=/path/to/collection.mdb in %2, or open your collection in %1 first, or name it: %3.</source>
        <translation>%1 lief nicht, daher wurde ein neues %1 gestartet, und es hat keine Sammlung geöffnet. Setzen Sie DefaultDBname=/pfad/zur/sammlung.mdb in %2, öffnen Sie Ihre Sammlung zuerst in %1, oder geben Sie sie an: %3.</translation>
    </message>
    <message>
        <source>DefaultDBname in %1 names a file that is not there: correct it, or name the collection and its template folder: %2.</source>
        <translation>DefaultDBname in %1 nennt eine Datei, die es nicht gibt: Korrigieren Sie den Eintrag, oder geben Sie die Sammlung und ihren Vorlagenordner an: %2.</translation>
    </message>
    <message>
        <source>Open a collection in %1 and try again, or name the collection and its template folder: %2.</source>
        <translation>Öffnen Sie eine Sammlung in %1 und versuchen Sie es erneut, oder geben Sie die Sammlung und ihren Vorlagenordner an: %2.</translation>
    </message>
    <message>
        <source>The template folder is the folder that holds %1&apos;s start page index.xsl: name an existing one with --templates DIR.</source>
        <translation>Der Vorlagenordner ist der Ordner mit der Startseite index.xsl von %1: Geben Sie mit --templates ORDNER einen vorhandenen an.</translation>
    </message>
    <message>
        <source>Check the path of the collection (--database FILE, or the collection %1 has open).</source>
        <translation>Prüfen Sie den Pfad der Sammlung (--database DATEI, oder die Sammlung, die %1 geöffnet hat).</translation>
    </message>
    <message>
        <source>The database reader &quot;%1&quot; cannot be started. Reinstall %2, or set NATALIS_MDBREADER to the reader program.</source>
        <translation>Das Datenbank-Leseprogramm &quot;%1&quot; kann nicht gestartet werden. Installieren Sie %2 neu, oder setzen Sie NATALIS_MDBREADER auf das Leseprogramm.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a collection database (.mdb). Check it with mdb-tables, or name another with --database FILE.</source>
        <translation>Die Datei ist beschädigt oder keine Sammlungsdatenbank (.mdb). Prüfen Sie sie mit mdb-tables, oder geben Sie mit --database DATEI eine andere an.</translation>
    </message>
    <message>
        <source>The database reader was ended from outside (or crashed); that says nothing bad about the file. Run %1 again; if the reader stops every time, check the file with mdb-tables.</source>
        <translation>Das Datenbank-Leseprogramm wurde von außen beendet (oder ist abgestürzt); das spricht nicht gegen die Datei. Starten Sie %1 erneut; wenn das Leseprogramm jedes Mal stehen bleibt, prüfen Sie die Datei mit mdb-tables.</translation>
    </message>
    <message>
        <source>%1 stops rather than work with default settings and replace your own texts on the start page. Make %2 readable for yourself (chmod u+r), or move it away to start with the defaults.</source>
        <translation>%1 hält lieber an, als mit den Standardeinstellungen zu arbeiten und Ihre eigenen Texte auf der Startseite zu ersetzen. Machen Sie %2 für sich lesbar (chmod u+r), oder verschieben Sie die Datei, um mit den Standardwerten zu beginnen.</translation>
    </message>
    <message>
        <source>Check that index.xsl is in the template folder and that you may write there.</source>
        <translation>Prüfen Sie, ob index.xsl im Vorlagenordner liegt und ob Sie dort schreiben dürfen.</translation>
    </message>
    <message>
        <source>%1 has neither the marker lines nor the anchor line. The sections go between a line &quot;%2&quot; (setting StartInsert) and a line &quot;%3&quot; below it (setting EndInsert), or, without them, before the line &quot;&lt;!-- Database information --&gt;&quot;. Put the two marker lines into index.xsl where the sections belong, or set StartInsert and EndInsert in %4 to lines that are there.</source>
        <translation>%1 hat weder die Markierungszeilen noch die Ankerzeile. Die Abschnitte kommen zwischen eine Zeile &quot;%2&quot; (Einstellung StartInsert) und eine Zeile &quot;%3&quot; darunter (Einstellung EndInsert), ohne sie vor die Zeile &quot;&lt;!-- Database information --&gt;&quot;. Fügen Sie die beiden Markierungszeilen dort in index.xsl ein, wo die Abschnitte hingehören, oder setzen Sie StartInsert und EndInsert in %4 auf vorhandene Zeilen.</translation>
    </message>
    <message numerus="yes">
        <source>The setting(s) %1 in %2 hold(s) markup that is not well-formed. Write &quot;&amp;&quot; as &quot;&amp;amp;&quot; and &quot;&lt;&quot; as &quot;&amp;lt;&quot;, and close every tag the text opens. index.xsl was left as it was.</source>
        <translation>
            <numerusform>Die Einstellung %1 in %2 enthält Markup, das nicht wohlgeformt ist. Schreiben Sie &quot;&amp;&quot; als &quot;&amp;amp;&quot; und &quot;&lt;&quot; als &quot;&amp;lt;&quot;, und schließen Sie jedes Tag, das der Text öffnet. index.xsl blieb unverändert.</numerusform>
            <numerusform>Die Einstellungen %1 in %2 enthalten Markup, das nicht wohlgeformt ist. Schreiben Sie &quot;&amp;&quot; als &quot;&amp;amp;&quot; und &quot;&lt;&quot; als &quot;&amp;lt;&quot;, und schließen Sie jedes Tag, das der Text öffnet. index.xsl blieb unverändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>No single setting is at fault, and the collection&apos;s values are escaped. Check that the marker lines of %1 stand between elements, not inside a tag, and that the texts of the headings, layouts and messages in %2 open and close their tags together; write &quot;&amp;&quot; as &quot;&amp;amp;&quot;. index.xsl was left as it was.</source>
        <translation>Keine einzelne Einstellung ist schuld, und die Werte der Sammlung sind maskiert. Prüfen Sie, ob die Markierungszeilen von %1 zwischen Elementen stehen und nicht in einem Tag, und ob die Texte der Überschriften, Layouts und Meldungen in %2 ihre Tags gemeinsam öffnen und schließen; schreiben Sie &quot;&amp;&quot; als &quot;&amp;amp;&quot;. index.xsl blieb unverändert.</translation>
    </message>
    <message numerus="yes">
        <source>%1 (is|are) missing, so the start page will look wrong. The program looks for its style sheet and pictures beside %2, in ../share/natalis/ relative to it, and in natalis/ of the XDG data folders. Reinstall it, or put the program back beside its templates/ and img/ folders.</source>
        <translation>
            <numerusform>%1 fehlt, daher wird die Startseite falsch aussehen. Das Programm sucht sein Stylesheet und seine Bilder neben %2, in ../share/natalis/ relativ dazu und in natalis/ der XDG-Datenordner. Installieren Sie es neu, oder legen Sie das Programm wieder neben seine Ordner templates/ und img/.</numerusform>
            <numerusform>%1 fehlen, daher wird die Startseite falsch aussehen. Das Programm sucht sein Stylesheet und seine Bilder neben %2, in ../share/natalis/ relativ dazu und in natalis/ der XDG-Datenordner. Installieren Sie es neu, oder legen Sie das Programm wieder neben seine Ordner templates/ und img/.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>%1 added the style-sheet link to %2 (the template as it was is in %3), but wrote no sections</source>
        <translation>%1 hat den Verweis auf das Stylesheet in %2 eingefügt (die Vorlage, wie sie war, liegt in %3), aber keine Abschnitte geschrieben</translation>
    </message>
    <message>
        <source>: it stopped before the run.</source>
        <translation>: Es hielt vor dem Durchlauf an.</translation>
    </message>
    <message>
        <source>%1 stopped before the run: it wrote nothing but its style sheet and pictures in %2.</source>
        <translation>%1 hielt vor dem Durchlauf an: Es schrieb nur sein Stylesheet und seine Bilder in %2.</translation>
    </message>
    <message>
        <source>%1 stopped before the run: nothing was written.</source>
        <translation>%1 hielt vor dem Durchlauf an: Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>the run stopped</source>
        <translation>der Durchlauf wurde angehalten</translation>
    </message>
    <message>
        <source>it has no place for the sections</source>
        <translation>sie hat keinen Platz für die Abschnitte</translation>
    </message>
    <message>
        <source>the new block would break it</source>
        <translation>der neue Block würde sie beschädigen</translation>
    </message>
    <message>
        <source>%1 left %2 as it was: %3.</source>
        <translation>%1 hat %2 unverändert gelassen: %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n this-day entry(s)</source>
        <translation>
            <numerusform>%n Eintrag für diesen Tag</numerusform>
            <numerusform>%n Einträge für diesen Tag</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n forthcoming birthday(s)</source>
        <translation>
            <numerusform>%n kommenden Geburtstag</numerusform>
            <numerusform>%n kommende Geburtstage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 wrote %2 into %3</source>
        <translation>%1 hat %2 in %3 geschrieben</translation>
    </message>
    <message>
        <source>an empty block</source>
        <translation>einen leeren Block</translation>
    </message>
    <message numerus="yes">
        <source>; %n damaged row(s) left out</source>
        <translation>
            <numerusform>; %n beschädigte Zeile ausgelassen</numerusform>
            <numerusform>; %n beschädigte Zeilen ausgelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>; its style sheet or pictures are missing, so the page will look wrong</source>
        <translation>; sein Stylesheet oder seine Bilder fehlen, daher wird die Seite falsch aussehen</translation>
    </message>
    <message>
        <source>, but %1</source>
        <translation>, aber %1</translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation>
            <numerusform>vor %n Jahr</numerusform>
            <numerusform>vor %n Jahren</numerusform>
        </translation>
    </message>
    <message>
        <source> (disbanded %1)</source>
        <translation> (aufgelöst %1)</translation>
    </message>
    <message>
        <source> (disbanded)</source>
        <translation> (aufgelöst)</translation>
    </message>
    <message>
        <source> (died %1)</source>
        <translation> (gestorben %1)</translation>
    </message>
    <message>
        <source> (died)</source>
        <translation> (gestorben)</translation>
    </message>
    <message>
        <source>formed %1 today</source>
        <translation>heute %1 gegründet</translation>
    </message>
    <message>
        <source>formed on this day</source>
        <translation>an diesem Tag gegründet</translation>
    </message>
    <message>
        <source>born %1 today</source>
        <translation>heute %1 geboren</translation>
    </message>
    <message>
        <source>born on this day</source>
        <translation>an diesem Tag geboren</translation>
    </message>
    <message>
        <source>%1 today</source>
        <comment>an age</comment>
        <translation>wird heute %1</translation>
    </message>
    <message>
        <source>birthday today</source>
        <translation>hat heute Geburtstag</translation>
    </message>
    <message>
        <source>disbanded %1 today</source>
        <translation>heute %1 aufgelöst</translation>
    </message>
    <message>
        <source>disbanded on this day</source>
        <translation>an diesem Tag aufgelöst</translation>
    </message>
    <message>
        <source>died %1 today</source>
        <translation>heute %1 gestorben</translation>
    </message>
    <message>
        <source>died on this day</source>
        <translation>an diesem Tag gestorben</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>morgen</translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>am %1</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>the date format of a weekday</comment>
        <translation>dddd, d. MMMM</translation>
    </message>
    <message>
        <source>formed %1 %2</source>
        <translation>%2 %1 gegründet</translation>
    </message>
    <message>
        <source>anniversary %1</source>
        <translation>hat %1 Jahrestag</translation>
    </message>
    <message>
        <source>born %1 %2</source>
        <translation>%2 %1 geboren</translation>
    </message>
    <message>
        <source>birthday %1</source>
        <translation>hat %1 Geburtstag</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>an age and when</comment>
        <translation>wird %2 %1</translation>
    </message>
    <message>
        <source>%1 and %2 today</source>
        <comment>birthdays and death days</comment>
        <translation>Heute %1 und %2</translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n Geburtstag</numerusform>
            <numerusform>%n Geburtstage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s)</source>
        <translation>
            <numerusform>%n Todestag</numerusform>
            <numerusform>%n Todestage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s) today</source>
        <translation>
            <numerusform>Heute %n Geburtstag</numerusform>
            <numerusform>Heute %n Geburtstage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s) today</source>
        <translation>
            <numerusform>Heute %n Todestag</numerusform>
            <numerusform>Heute %n Todestage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s) tomorrow</source>
        <translation>
            <numerusform>Morgen %n Geburtstag</numerusform>
            <numerusform>Morgen %n Geburtstage</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in the next %2 days</source>
        <comment>birthdays</comment>
        <translation>%1 in den nächsten %2 Tagen</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>today, coming</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>who, what</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The start page cannot be shown (%1). Start %2 and open its start page.</source>
        <translation>Die Startseite kann nicht angezeigt werden (%1). Starten Sie %2 und öffnen Sie dessen Startseite.</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>PageDefaults</name>
    <message>
        <source>born</source>
        <translation>geboren</translation>
    </message>
    <message>
        <source>%name% age %age%, %borntext% %year%</source>
        <translation>%name%, %age% Jahre, %borntext% %year%</translation>
    </message>
    <message>
        <source>died</source>
        <translation>gestorben</translation>
    </message>
    <message>
        <source>%name% %diedtext% at age %age% in %dyear%</source>
        <translation>%name%, %diedtext% %dyear% im Alter von %age% Jahren</translation>
    </message>
    <message>
        <source>%name% %borntext% %year%, %diedtext% at age %age% in %dyear%</source>
        <translation>%name%, %borntext% %year%, %diedtext% %dyear% im Alter von %age% Jahren</translation>
    </message>
    <message>
        <source>%name% %formedtext% in %year%, %disbandedtext% in %dyear% after %age% years</source>
        <translation>%name%, %formedtext% %year%, %disbandedtext% %dyear% nach %age% Jahren</translation>
    </message>
    <message>
        <source>formed</source>
        <translation>gegründet</translation>
    </message>
    <message>
        <source>%name% %formedtext% in %year%</source>
        <translation>%name%, %formedtext% %year%</translation>
    </message>
    <message>
        <source>disbanded</source>
        <translation>aufgelöst</translation>
    </message>
    <message>
        <source>%name% %disbandedtext% in %dyear%</source>
        <translation>%name%, %disbandedtext% %dyear%</translation>
    </message>
    <message>
        <source>This day in history: %date%</source>
        <translation>Dieser Tag in der Geschichte: %date%</translation>
    </message>
    <message>
        <source>Forthcoming birthdays (%d days ahead)</source>
        <translation>Kommende Geburtstage (%d Tage voraus)</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>No Artist/Persons have dates on this day</source>
        <translation>Keine Künstler/Personen mit Daten an diesem Tag</translation>
    </message>
    <message>
        <source>No Artist/Persons found</source>
        <translation>Keine Künstler/Personen gefunden</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Künstler</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Person</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 in section [%2]</source>
        <translation>%1 im Abschnitt [%2]</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not 1 or 0, true or false, yes or no: the default &quot;%3&quot; is used.</source>
        <translation>Die Einstellung %1 hat den Wert &quot;%2&quot;; erlaubt sind nur 1 oder 0, true oder false, yes oder no. Es gilt der Standardwert &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not 1 or 0, true or false, yes or no: &quot;%3&quot; is used instead.</source>
        <translation>Die Einstellung %1 hat den Wert &quot;%2&quot;; erlaubt sind nur 1 oder 0, true oder false, yes oder no. Stattdessen gilt &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a colour: the default &quot;%3&quot; is used.</source>
        <translation>Die Einstellung %1 hat den Wert &quot;%2&quot;; das ist keine Farbe. Es gilt der Standardwert &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a whole number: the default &quot;%3&quot; is used.</source>
        <translation>Die Einstellung %1 hat den Wert &quot;%2&quot;; das ist keine ganze Zahl. Es gilt der Standardwert &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a whole number from %3 to %4: &quot;%5&quot; is used instead.</source>
        <translation>Die Einstellung %1 hat den Wert &quot;%2&quot;; erlaubt sind ganze Zahlen von %3 bis %4. Stattdessen gilt &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a date such as 2024-05-06: the default &quot;%3&quot; is used.</source>
        <translation>Die Einstellung %1 hat den Wert &quot;%2&quot;; das ist kein Datum der Form 2024-05-06. Es gilt der Standardwert &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>SettingsReport</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Einstellungsdatei &quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is too large (%2 bytes; a settings file may have at most %3 KB): it is left as it is, and the defaults are used.</source>
        <translation>Die Einstellungsdatei &quot;%1&quot; ist zu groß (%2 Bytes; eine Einstellungsdatei darf höchstens %3 KB groß sein): Sie bleibt unverändert, und die Standardwerte werden verwendet.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written: %2</source>
        <translation>Die Einstellungsdatei &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1, line %2: </source>
        <translation>%1, Zeile %2: </translation>
    </message>
    <message>
        <source>the section [%1] is not one the program reads; its values are ignored.</source>
        <translation>Den Abschnitt [%1] liest das Programm nicht; seine Werte werden ignoriert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a setting the program reads (a misspelt name?); it is ignored.</source>
        <translation>&quot;%1&quot; ist keine Einstellung, die das Programm liest (ein Tippfehler?); sie wird ignoriert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a section header (&quot;[name]&quot;) nor a value (&quot;name=value&quot;); it is ignored.</source>
        <translation>&quot;%1&quot; ist weder eine Abschnittsüberschrift (&quot;[name]&quot;) noch ein Wert (&quot;name=value&quot;); die Zeile wird ignoriert.</translation>
    </message>
</context>
<context>
    <name>SharedModule</name>
    <message>
        <source>it has no entry %1</source>
        <translation>ihm fehlt der Einstieg %1</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbindung zu %1 wird hergestellt</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>write the detailed log QELlogfile.txt</source>
        <translation>das ausführliche Protokoll QELlogfile.txt schreiben</translation>
    </message>
    <message>
        <source>the collection given to a host Natalis starts</source>
        <translation>die Sammlung für einen Host, den Natalis startet</translation>
    </message>
    <message>
        <source>the style sheet index.xsl links</source>
        <translation>das Stylesheet, auf das index.xsl verweist</translation>
    </message>
    <message>
        <source>the line of index.xsl the sections follow</source>
        <translation>die Zeile von index.xsl, auf die die Abschnitte folgen</translation>
    </message>
    <message>
        <source>the line below it that ends them</source>
        <translation>die Zeile darunter, die sie abschließt</translation>
    </message>
    <message>
        <source>write the heading with the update picture</source>
        <translation>die Überschrift mit dem Aktualisierungsbild schreiben</translation>
    </message>
    <message>
        <source>its text; %today% is today&apos;s date</source>
        <translation>ihr Text; %today% ist das heutige Datum</translation>
    </message>
    <message>
        <source>write &quot;This day in history&quot;</source>
        <translation>&quot;Dieser Tag in der Geschichte&quot; schreiben</translation>
    </message>
    <message>
        <source>as a table (0: as lines)</source>
        <translation>als Tabelle (0: als Zeilen)</translation>
    </message>
    <message>
        <source>the word for %borntext%</source>
        <translation>das Wort für %borntext%</translation>
    </message>
    <message>
        <source>born today, no death year known</source>
        <translation>heute geboren, kein Todesjahr bekannt</translation>
    </message>
    <message>
        <source>the word for %diedtext%</source>
        <translation>das Wort für %diedtext%</translation>
    </message>
    <message>
        <source>died today, no birth year known</source>
        <translation>heute gestorben, kein Geburtsjahr bekannt</translation>
    </message>
    <message>
        <source>born or died today, both years known</source>
        <translation>heute geboren oder gestorben, beide Jahre bekannt</translation>
    </message>
    <message>
        <source>a group formed or disbanded today, both known</source>
        <translation>eine Gruppe heute gegründet oder aufgelöst, beides bekannt</translation>
    </message>
    <message>
        <source>the word for %formedtext%</source>
        <translation>das Wort für %formedtext%</translation>
    </message>
    <message>
        <source>a group formed today</source>
        <translation>eine Gruppe heute gegründet</translation>
    </message>
    <message>
        <source>the word for %disbandedtext%</source>
        <translation>das Wort für %disbandedtext%</translation>
    </message>
    <message>
        <source>a group disbanded today</source>
        <translation>eine Gruppe heute aufgelöst</translation>
    </message>
    <message>
        <source>a type whose notes hold this text is a group</source>
        <translation>ein Typ, dessen Notizen diesen Text enthalten, ist eine Gruppe</translation>
    </message>
    <message>
        <source>tell groups by their type&apos;s colour, not Filter</source>
        <translation>Gruppen an der Farbe ihres Typs erkennen, nicht an Filter</translation>
    </message>
    <message>
        <source>write &quot;Forthcoming birthdays&quot;</source>
        <translation>&quot;Kommende Geburtstage&quot; schreiben</translation>
    </message>
    <message>
        <source>days after today it covers (1 to 30)</source>
        <translation>Tage nach heute, die er umfasst (1 bis 30)</translation>
    </message>
    <message>
        <source>a forthcoming birthday</source>
        <translation>ein kommender Geburtstag</translation>
    </message>
    <message>
        <source>a desktop notification after a run</source>
        <translation>eine Desktop-Benachrichtigung nach einem Durchlauf</translation>
    </message>
    <message>
        <source>days after today it tells of (0: today only)</source>
        <translation>Tage nach heute, von denen sie berichtet (0: nur heute)</translation>
    </message>
    <message>
        <source>calendar alarms, days ahead (0: none)</source>
        <translation>Kalendererinnerungen, Tage im Voraus (0: keine)</translation>
    </message>
    <message>
        <source>calendar file runs rewrite</source>
        <translation>Kalenderdatei, die jeder Durchlauf neu schreibt</translation>
    </message>
    <message>
        <source>keep each run&apos;s grid as a result file</source>
        <translation>die Tabelle jedes Durchlaufs als Ergebnisdatei aufbewahren</translation>
    </message>
    <message>
        <source>its heading; %date% is today</source>
        <translation>seine Überschrift; %date% ist heute</translation>
    </message>
    <message>
        <source>its heading; %d is DaysAhead</source>
        <translation>seine Überschrift; %d ist DaysAhead</translation>
    </message>
    <message>
        <source>column heading of the birthday</source>
        <translation>Spaltenüberschrift des Geburtstags</translation>
    </message>
    <message>
        <source>column heading of the age</source>
        <translation>Spaltenüberschrift des Alters</translation>
    </message>
    <message>
        <source>column heading of the name</source>
        <translation>Spaltenüberschrift des Namens</translation>
    </message>
    <message>
        <source>column heading of the type</source>
        <translation>Spaltenüberschrift des Typs</translation>
    </message>
    <message>
        <source>shown when nobody has a date today</source>
        <translation>angezeigt, wenn heute niemand ein Datum hat</translation>
    </message>
    <message>
        <source>shown when no birthday comes</source>
        <translation>angezeigt, wenn kein Geburtstag kommt</translation>
    </message>
    <message>
        <source>look for a newer version on QEL&apos;s site</source>
        <translation>auf der Website von QEL nach einer neueren Version suchen</translation>
    </message>
    <message>
        <source>the day of the next look (YYYY-MM-DD)</source>
        <translation>der Tag der nächsten Suche (JJJJ-MM-TT)</translation>
    </message>
    <message>
        <source>days between two looks</source>
        <translation>Tage zwischen zwei Suchen</translation>
    </message>
    <message>
        <source>say nothing when there is none newer</source>
        <translation>nichts sagen, wenn es keine neuere gibt</translation>
    </message>
    <message>
        <source>the collection in use; written, never read</source>
        <translation>die verwendete Sammlung; geschrieben, nie gelesen</translation>
    </message>
    <message>
        <source>the day and digest of the last notification</source>
        <translation>Tag und Prüfsumme der letzten Benachrichtigung</translation>
    </message>
    <message>
        <source>the main window&apos;s top edge</source>
        <translation>die obere Kante des Hauptfensters</translation>
    </message>
    <message>
        <source>the main window&apos;s left edge</source>
        <translation>die linke Kante des Hauptfensters</translation>
    </message>
    <message>
        <source>the HTML viewer&apos;s font</source>
        <translation>die Schrift des HTML-Betrachters</translation>
    </message>
    <message>
        <source>its font for preformatted text</source>
        <translation>seine Schrift für vorformatierten Text</translation>
    </message>
    <message>
        <source>its font size in points</source>
        <translation>seine Schriftgröße in Punkt</translation>
    </message>
    <message>
        <source>its text colour (clBlack, ..., or $00BBGGRR, which is #RRGGBB)</source>
        <translation>seine Textfarbe (clBlack, ... oder $00BBGGRR, also #RRGGBB)</translation>
    </message>
    <message>
        <source>its background colour</source>
        <translation>seine Hintergrundfarbe</translation>
    </message>
    <message>
        <source>its link colour</source>
        <translation>seine Linkfarbe</translation>
    </message>
    <message>
        <source>the colour of a link under the mouse</source>
        <translation>die Farbe eines Links unter der Maus</translation>
    </message>
    <message>
        <source>its window width in pixels</source>
        <translation>seine Fensterbreite in Pixeln</translation>
    </message>
    <message>
        <source>its window height in pixels</source>
        <translation>seine Fensterhöhe in Pixeln</translation>
    </message>
    <message>
        <source>Keywords (in the first argument only, comma-separated, in any letter case):
  quiet                  start in the tray, update the start page once, close
                         (what the picture on the host&apos;s start page does)
  server                 add the border switch for pages the host&apos;s data server
                         transforms

</source>
        <translation>Schlüsselwörter (nur im ersten Argument, durch Kommas getrennt, in beliebiger
Schreibweise):
  quiet                  im Systembereich starten, die Startseite einmal
                         aktualisieren, beenden (was das Bild auf der Startseite
                         des Hosts tut)
  server                 den Rahmenschalter für Seiten hinzufügen, die der
                         Datenserver des Hosts umwandelt

</translation>
    </message>
    <message>
        <source>Options:
  --headless             no window at all: the start-up and one run, the grid&apos;s
                         lines on standard output (tab-separated), messages
                         and a closing summary on standard error
  --database FILE        read this collection instead of asking the host (with
                         --templates)
  --templates DIR        write into this template folder (holding index.xsl)
  --today YYYY-MM-DD     run as on this day
  --server               as the keyword server
  --result FILE          also write the grid as an HTML result file
  --yes                  answer every question with its first button
  --ics FILE             instead of a run, write the collection&apos;s birthdays as
                         an iCalendar file (with --database, no --templates)
  --ics-deaths           with --ics, the death and disbanding days too
  --ics-remind DAYS      with --ics, an alarm DAYS days before each event
                         (0: none; the setting CalendarReminderDays)
  --no-notify            no desktop notification after this run (also without
                         --headless; the setting Notify)
  -h, --help             show this help
  -v, --version          show the version
Without a display (no DISPLAY, no WAYLAND_DISPLAY) every start is --headless.

</source>
        <translation>Optionen:
  --headless             gar kein Fenster: der Start und ein Durchlauf, die
                         Zeilen der Tabelle auf der Standardausgabe (durch
                         Tabulatoren getrennt), Meldungen und eine
                         abschließende Zusammenfassung auf der Standardfehlerausgabe
  --database FILE        diese Sammlung lesen, statt den Host zu fragen (mit
                         --templates)
  --templates DIR        in diesen Vorlagenordner schreiben (mit index.xsl)
  --today YYYY-MM-DD     laufen wie an diesem Tag
  --server               wie das Schlüsselwort server
  --result FILE          die Tabelle auch als HTML-Ergebnisdatei schreiben
  --yes                  jede Frage mit ihrer ersten Schaltfläche beantworten
  --ics FILE             statt eines Durchlaufs die Geburtstage der Sammlung als
                         iCalendar-Datei schreiben (mit --database, ohne
                         --templates)
  --ics-deaths           mit --ics auch die Todes- und Auflösungstage
  --ics-remind DAYS      mit --ics eine Erinnerung DAYS Tage vor jedem Termin
                         (0: keine; die Einstellung CalendarReminderDays)
  --no-notify            keine Desktop-Benachrichtigung nach diesem Durchlauf
                         (auch ohne --headless; die Einstellung Notify)
  -h, --help             diese Hilfe anzeigen
  -v, --version          die Version anzeigen
Ohne Anzeige (kein DISPLAY, kein WAYLAND_DISPLAY) ist jeder Start --headless.

</translation>
    </message>
    <message>
        <source>After a run that wrote the page, a desktop notification names who was born or died on this day and whose birthday comes in the next NotifyDaysAhead days; the same names are told once a day. Its &quot;Show&quot; opens the start page of %1. A run also rewrites the calendar file CalendarFile, when one is set and the calendar has changed.</source>
        <translation>Nach einem Durchlauf, der die Seite geschrieben hat, nennt eine Desktop-Benachrichtigung, wer an diesem Tag geboren wurde oder gestorben ist und wessen Geburtstag in den nächsten NotifyDaysAhead Tagen kommt; dieselben Namen werden einmal am Tag genannt. Ihr &quot;Anzeigen&quot; öffnet die Startseite von %1. Ein Durchlauf schreibt auch die Kalenderdatei CalendarFile neu, wenn eine eingestellt ist und sich der Kalender geändert hat.</translation>
    </message>
    <message>
        <source>Exit status of --headless:
  0  written
  1  the start-up stopped or the run failed; no sections were written (the
     closing line says whether the style-sheet link was added)
  2  bad arguments
  3  written, but rows of the collection were damaged and left out
  4  written, but the program&apos;s style sheet or pictures are missing, so the
     page will look wrong (reinstall)
  5  index.xsl written, but something else failed: the settings or a result
     file could not be saved (the messages say which)
  5 is given before 4, and 4 before 3

</source>
        <translation>Rückgabewert von --headless:
  0  geschrieben
  1  der Start wurde angehalten oder der Durchlauf ist fehlgeschlagen; es
     wurden keine Abschnitte geschrieben (die Schlusszeile sagt, ob der
     Verweis auf das Stylesheet eingefügt wurde)
  2  falsche Argumente
  3  geschrieben, aber Zeilen der Sammlung waren beschädigt und wurden
     ausgelassen
  4  geschrieben, aber Stylesheet oder Bilder des Programms fehlen, daher
     wird die Seite falsch aussehen (neu installieren)
  5  index.xsl geschrieben, aber etwas anderes ist fehlgeschlagen: Die
     Einstellungen oder eine Ergebnisdatei konnten nicht gespeichert werden
     (die Meldungen sagen, welche)
  5 geht vor 4, und 4 vor 3

</translation>
    </message>
    <message>
        <source>the desktop theme&apos;s window background</source>
        <translation>der Fensterhintergrund des Desktop-Designs</translation>
    </message>
    <message>
        <source>the desktop theme&apos;s text colour</source>
        <translation>die Textfarbe des Desktop-Designs</translation>
    </message>
    <message>
        <source>a colour of the desktop theme</source>
        <translation>eine Farbe des Desktop-Designs</translation>
    </message>
    <message>
        <source>; default: </source>
        <translation>; Standard: </translation>
    </message>
    <message>
        <source>; here shown in </source>
        <translation>; hier angezeigt in </translation>
    </message>
    <message>
        <source>Usage: %1 [quiet[,server]]
       %1 --headless [OPTION]... [quiet[,server]]
       %1 --help | --version

</source>
        <translation>Aufruf: %1 [quiet[,server]]
        %1 --headless [OPTION]... [quiet[,server]]
        %1 --help | --version

</translation>
    </message>
    <message>
        <source>%1 writes &quot;This day in history&quot; and &quot;Forthcoming birthdays&quot; into the start page of %2: who of the collection %2 has open was born or died on this day, and whose birthday comes in the next days.</source>
        <translation>%1 schreibt &quot;Dieser Tag in der Geschichte&quot; und &quot;Kommende Geburtstage&quot; in die Startseite von %2: wer aus der Sammlung, die %2 geöffnet hat, an diesem Tag geboren wurde oder gestorben ist und wessen Geburtstag in den nächsten Tagen kommt.</translation>
    </message>
    <message>
        <source> %1 is the video variant of Natalis: it works with Vidarch, the video-collection program.</source>
        <translation> %1 ist die Videovariante von Natalis: Sie arbeitet mit Vidarch, dem Programm für Videosammlungen.</translation>
    </message>
    <message>
        <source>Settings, in %1 (the HTML viewer&apos;s in %2), with their defaults. A Boolean is 1 or 0, true or false, yes or no; a value that cannot be read is reported and its default used. See &quot;man natalis&quot;.</source>
        <translation>Einstellungen in %1 (die des HTML-Betrachters in %2) mit ihren Standardwerten. Ein Wahrheitswert ist 1 oder 0, true oder false, yes oder no; ein Wert, der nicht gelesen werden kann, wird gemeldet und sein Standardwert verwendet. Siehe &quot;man natalis&quot;.</translation>
    </message>
    <message>
        <source>Files: the log, the result files and the forthcoming list in ~/Documents/QELdatafiles/%1/; the program&apos;s style sheet and pictures beside the program, in ../share/natalis/ relative to it, or in natalis/ of an XDG data folder.</source>
        <translation>Dateien: das Protokoll, die Ergebnisdateien und die Liste der kommenden Geburtstage in ~/Documents/QELdatafiles/%1/; Stylesheet und Bilder des Programms neben dem Programm, in ../share/natalis/ relativ dazu oder in natalis/ eines XDG-Datenordners.</translation>
    </message>
    <message>
        <source>(no version information)</source>
        <translation>(keine Versionsangaben)</translation>
    </message>
    <message>
        <source>, released </source>
        <translation>, veröffentlicht am </translation>
    </message>
    <message>
        <source> (the video variant: works with Vidarch)</source>
        <translation> (die Videovariante: arbeitet mit Vidarch)</translation>
    </message>
</context>
<context>
    <name>natalis::CalendarExport</name>
    <message>
        <source>Export calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>iCalendar-Dateien (*.ics);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Also the death and disbanding days</source>
        <translation>Auch die Todes- und Auflösungstage</translation>
    </message>
    <message>
        <source>Exporting the calendar…</source>
        <translation>Kalender wird exportiert …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Exporting the calendar… %1 rows read</source>
        <translation>Kalender wird exportiert … %1 Zeilen gelesen</translation>
    </message>
</context>
<context>
    <name>natalis::ColourDropDown</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Olive Green</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Dark Teal</source>
        <translation>Dunkelblaugrün</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Gray-80%</source>
        <translation>Grau 80 %</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Dunkelgelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blue-Gray</source>
        <translation>Blaugrau</translation>
    </message>
    <message>
        <source>Gray-50%</source>
        <translation>Grau 50 %</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Light Orange</source>
        <translation>Hellorange</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limone</translation>
    </message>
    <message>
        <source>Sea Green</source>
        <translation>Meergrün</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aquamarin</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Gray-40%</source>
        <translation>Grau 40 %</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Bright Green</source>
        <translation>Leuchtendes Grün</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Pflaume</translation>
    </message>
    <message>
        <source>Gray-25%</source>
        <translation>Grau 25 %</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Hellbraun</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Hellgelb</translation>
    </message>
    <message>
        <source>Light Green</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Light Turquoise</source>
        <translation>Helltürkis</translation>
    </message>
    <message>
        <source>Pale Blue</source>
        <translation>Blassblau</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>More Colors...</source>
        <translation>Weitere Farben …</translation>
    </message>
    <message>
        <source>More Color</source>
        <translation>Weitere Farben</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>natalis::DownloadProgressWindow</name>
    <message>
        <source>%1 completed</source>
        <translation>%1 abgeschlossen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>File :</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>from</source>
        <translation>von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>nach</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Progress :</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>Transfer rate :</source>
        <translation>Übertragungsrate:</translation>
    </message>
    <message>
        <source>Estimated time left :</source>
        <translation>Geschätzte Restzeit:</translation>
    </message>
    <message>
        <source>Elapsed time :</source>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1:%2 minutes</source>
        <translation>%1:%2 Minuten</translation>
    </message>
    <message>
        <source>%1/sec</source>
        <translation>%1/s</translation>
    </message>
</context>
<context>
    <name>natalis::GridPrinter</name>
    <message>
        <source>Page %1/%2</source>
        <translation>Seite %1/%2</translation>
    </message>
</context>
<context>
    <name>natalis::Merge</name>
    <message numerus="yes">
        <source>The start marker &quot;%1&quot; on line(s) %2 of &quot;%3&quot; begins no block: it is left as it is.</source>
        <translation>
            <numerusform>Die Startmarkierung &quot;%1&quot; in Zeile %2 von &quot;%3&quot; beginnt keinen Block: Sie bleibt unverändert.</numerusform>
            <numerusform>Die Startmarkierung &quot;%1&quot; in den Zeilen %2 von &quot;%3&quot; beginnt keinen Block: Sie bleibt unverändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not find insertion point!</source>
        <translation>Die Einfügestelle wurde nicht gefunden!</translation>
    </message>
    <message>
        <source>Not written: the new block would break the template at line %1 (%2)</source>
        <translation>Nicht geschrieben: Der neue Block würde die Vorlage in Zeile %1 beschädigen (%2)</translation>
    </message>
</context>
<context>
    <name>natalis::MessageDialogWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Some settings could not be used.</source>
        <translation>Einige Einstellungen konnten nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The result could not be printed.</source>
        <translation>Das Ergebnis konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>The result file could not be written.</source>
        <translation>Die Ergebnisdatei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Error opening browser.</source>
        <translation>Fehler beim Öffnen des Browsers.</translation>
    </message>
    <message>
        <source>Problem showing track information</source>
        <translation>Problem beim Anzeigen der Titelinformationen</translation>
    </message>
    <message>
        <source>Not everything could be saved.</source>
        <translation>Nicht alles konnte gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 is limited to one instance!</source>
        <translation>%1 kann nur einmal gestartet werden!</translation>
    </message>
    <message>
        <source>The calendar could not be exported.</source>
        <translation>Der Kalender konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>The calendar has been exported.</source>
        <translation>Der Kalender wurde exportiert.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>The logfile is empty!</source>
        <translation>Die Protokolldatei ist leer!</translation>
    </message>
    <message>
        <source>Problem opening logfile!</source>
        <translation>Problem beim Öffnen der Protokolldatei!</translation>
    </message>
    <message>
        <source>Is this what you want?</source>
        <translation>Möchten Sie das?</translation>
    </message>
    <message>
        <source>The settings cannot be stored.</source>
        <translation>Die Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The changes hold until the program ends.</source>
        <translation>Die Änderungen gelten bis zum Programmende.</translation>
    </message>
    <message>
        <source>You&apos;re not connected to the internet!</source>
        <translation>Sie sind nicht mit dem Internet verbunden!</translation>
    </message>
    <message>
        <source>Do you want to see the release notes?</source>
        <translation>Möchten Sie die Versionshinweise sehen?</translation>
    </message>
    <message>
        <source>No new version is available!</source>
        <translation>Keine neue Version verfügbar!</translation>
    </message>
    <message>
        <source>Download has been cancelled!</source>
        <translation>Der Download wurde abgebrochen!</translation>
    </message>
    <message>
        <source>Download was cancelled by the user!</source>
        <translation>Der Download wurde vom Benutzer abgebrochen!</translation>
    </message>
    <message>
        <source>has been downloaded!</source>
        <translation>wurde heruntergeladen!</translation>
    </message>
    <message>
        <source>Do you want to overwrite it?</source>
        <translation>Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Invalid value!</source>
        <translation>Ungültiger Wert!</translation>
    </message>
    <message>
        <source>Range is from 300 to ??</source>
        <translation>Erlaubt sind Werte ab 300</translation>
    </message>
    <message>
        <source>The viewer settings could not be saved</source>
        <translation>Die Einstellungen des Betrachters konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>You are about to display a very large HTML-file!</source>
        <translation>Sie sind dabei, eine sehr große HTML-Datei anzuzeigen!</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>No resultfile is selected</source>
        <translation>Keine Ergebnisdatei ausgewählt</translation>
    </message>
    <message>
        <source>More than one resultfile is selected</source>
        <translation>Mehr als eine Ergebnisdatei ausgewählt</translation>
    </message>
    <message>
        <source>Try again!</source>
        <translation>Bitte erneut versuchen!</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Suche nach Aktualisierungen</translation>
    </message>
    <message>
        <source>Failed to write to logfile.</source>
        <translation>Das Protokoll konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Error: there is no data server component.</source>
        <translation>Fehler: Es gibt keine Datenserver-Komponente.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Range is from %1 to %2</source>
        <translation>Erlaubt sind Werte von %1 bis %2</translation>
    </message>
    <message>
        <source>%1 will replace <byte value="xd"/>
%2</source>
        <extracomment>A file, its time in brackets where known, on the first line; the file it replaces on the next.</extracomment>
        <translation>%1 ersetzt <byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Please select a correct database.</source>
        <translation>Bitte wählen Sie eine gültige Datenbank.</translation>
    </message>
    <message>
        <source>No database engine is installed!</source>
        <translation>Es ist kein Datenbankprogramm installiert!</translation>
    </message>
    <message>
        <source>Unrecognized database format.</source>
        <translation>Unbekanntes Datenbankformat.</translation>
    </message>
    <message>
        <source>No default DBname!</source>
        <translation>Keine Standarddatenbank!</translation>
    </message>
    <message>
        <source>Would you like to select a default DBname?</source>
        <translation>Möchten Sie eine Standarddatenbank auswählen?</translation>
    </message>
    <message>
        <source>No default DBname has been chosen!</source>
        <translation>Es wurde keine Standarddatenbank gewählt!</translation>
    </message>
    <message>
        <source>Default DBname does not exists!</source>
        <translation>Die Standarddatenbank existiert nicht!</translation>
    </message>
    <message>
        <source>Cannot connect to new instance of %1!</source>
        <translation>Keine Verbindung zu einer neuen Instanz von %1!</translation>
    </message>
    <message>
        <source>Cannot connect to %1!</source>
        <translation>Keine Verbindung zu %1!</translation>
    </message>
    <message>
        <source>Your %1 version (%2) is not compatible with %3</source>
        <extracomment>%1 the host&apos;s name, %2 its version, %3 this program&apos;s name.</extracomment>
        <translation>Ihre %1-Version (%2) ist nicht mit %3 kompatibel</translation>
    </message>
    <message>
        <source>Required version is min. %1)</source>
        <translation>Erforderlich ist mindestens Version %1.</translation>
    </message>
    <message>
        <source>Database: &quot;%1&quot; does not exist!</source>
        <translation>Die Datenbank „%1“ existiert nicht!</translation>
    </message>
    <message>
        <source>%1 cannot continue.</source>
        <translation>%1 kann nicht fortfahren.</translation>
    </message>
    <message>
        <source>%1 cannot continue!</source>
        <translation>%1 kann nicht fortfahren!</translation>
    </message>
    <message>
        <source>No database open in %1.</source>
        <translation>In %1 ist keine Datenbank geöffnet.</translation>
    </message>
    <message>
        <source>The template folder &quot;%1&quot; does not exist!</source>
        <translation>Der Vorlagenordner „%1“ existiert nicht!</translation>
    </message>
</context>
<context>
    <name>natalis::Notices</name>
    <message>
        <source> &quot;%1&quot; (%2)</source>
        <translation> &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>LastNotified could not be stored in the settings file%1; &quot;%2&quot; keeps it until the session ends, so the notification is not shown again today.</source>
        <translation>LastNotified konnte nicht in der Einstellungsdatei%1 gespeichert werden; &quot;%2&quot; bewahrt es bis zum Ende der Sitzung auf, sodass die Benachrichtigung heute nicht noch einmal erscheint.</translation>
    </message>
    <message>
        <source>LastNotified could not be stored in the settings file%1, nor in the runtime folder (%2): the next run shows the notification again.</source>
        <translation>LastNotified konnte weder in der Einstellungsdatei%1 noch im Laufzeitordner gespeichert werden (%2): Der nächste Durchlauf zeigt die Benachrichtigung erneut.</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>The notification could not be shown: %1</source>
        <translation>Die Benachrichtigung konnte nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <source>Notification shown: %1</source>
        <translation>Benachrichtigung angezeigt: %1</translation>
    </message>
    <message>
        <source>Calendar file updated: %1</source>
        <translation>Kalenderdatei aktualisiert: %1</translation>
    </message>
</context>
<context>
    <name>natalis::ProgressList</name>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Artists/Persons read in all:</source>
        <translation>Künstler/Personen insgesamt gelesen:</translation>
    </message>
    <message>
        <source>BirthDates found:</source>
        <translation>Geburtstage gefunden:</translation>
    </message>
    <message>
        <source>Forthcoming birthdates found:</source>
        <translation>Kommende Geburtstage gefunden:</translation>
    </message>
</context>
<context>
    <name>natalis::ResultsGrid</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Artist/Person</source>
        <translation>Künstler/Person</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Geboren</translation>
    </message>
    <message>
        <source>Died</source>
        <translation>Gestorben</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Incomplete birthday</source>
        <translation>Unvollständiger Geburtstag</translation>
    </message>
</context>
<context>
    <name>natalis::Run</name>
    <message>
        <source>Quiet operation started</source>
        <translation>Stiller Betrieb gestartet</translation>
    </message>
    <message>
        <source>Index.xsl updated!</source>
        <translation>Index.xsl aktualisiert!</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) of the table &quot;%1&quot; are damaged and were left out</source>
        <translation>
            <numerusform>%n Zeile der Tabelle &quot;%1&quot; ist beschädigt und wurde ausgelassen</numerusform>
            <numerusform>%n Zeilen der Tabelle &quot;%1&quot; sind beschädigt und wurden ausgelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>No artists/persons found</source>
        <translation>Keine Künstler/Personen gefunden</translation>
    </message>
    <message numerus="yes">
        <source>Reading %n artists/persons</source>
        <translation>
            <numerusform>%n Künstler/Person wird gelesen</numerusform>
            <numerusform>%n Künstler/Personen werden gelesen</numerusform>
        </translation>
    </message>
    <message>
        <source>Process aborted by user</source>
        <translation>Vorgang vom Benutzer abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>Finished reading %n artists/persons</source>
        <translation>
            <numerusform>%n Künstler/Person gelesen</numerusform>
            <numerusform>%n Künstler/Personen gelesen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking ThisDayInHistory (%n)</source>
        <translation>
            <numerusform>&quot;Dieser Tag in der Geschichte&quot; wird geprüft (%n)</numerusform>
            <numerusform>&quot;Dieser Tag in der Geschichte&quot; wird geprüft (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking ForthComingBirthdays (%n)</source>
        <translation>
            <numerusform>&quot;Kommende Geburtstage&quot; werden geprüft (%n)</numerusform>
            <numerusform>&quot;Kommende Geburtstage&quot; werden geprüft (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not save the forthcoming list &quot;%1&quot;: %2</source>
        <translation>Die Liste der kommenden Geburtstage &quot;%1&quot; konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Run stopped: %1</source>
        <translation>Durchlauf angehalten: %1</translation>
    </message>
    <message>
        <source>Run stopped by an error</source>
        <translation>Durchlauf durch einen Fehler angehalten</translation>
    </message>
    <message>
        <source>Quiet operation finished</source>
        <translation>Stiller Betrieb beendet</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmAbout</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>ComputerName</source>
        <translation>Computername</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>OperatingSystem</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>JetEngine</source>
        <translation>Jet-Engine</translation>
    </message>
    <message>
        <source>Current Database</source>
        <translation>Aktuelle Datenbank</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Version %1 of %2</source>
        <translation>Version %1 vom %2</translation>
    </message>
    <message>
        <source>Only for use with %1</source>
        <translation>Nur zur Verwendung mit %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Program information</source>
        <translation>Programminformationen</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connected to RunningInstance</source>
        <translation>Mit laufender Instanz verbunden</translation>
    </message>
    <message>
        <source>Connected to NewInstance</source>
        <translation>Mit neuer Instanz verbunden</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmHTMLviewer</name>
    <message>
        <source>View as HTML</source>
        <translation>Als HTML anzeigen</translation>
    </message>
    <message>
        <source>View as Text</source>
        <translation>Als Text anzeigen</translation>
    </message>
    <message>
        <source>HTMLviewer</source>
        <translation>HTML-Betrachter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Set program options</source>
        <translation>Programmeinstellungen festlegen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelltext</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the page</source>
        <translation>Seite drucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the window.</source>
        <translation>Fenster schließen.</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Problem printing %1</source>
        <translation>Problem beim Drucken von %1</translation>
    </message>
    <message>
        <source>Viewing: %1</source>
        <translation>Ansicht: %1</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmMain</name>
    <message>
        <source>Press F1 for more help.</source>
        <translation>F1 drücken für weitere Hilfe.</translation>
    </message>
    <message>
        <source>How the last run ended</source>
        <translation>Wie der letzte Lauf endete</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Set program options</source>
        <translation>Programmeinstellungen festlegen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the result</source>
        <translation>Ergebnis drucken</translation>
    </message>
    <message>
        <source>Result files</source>
        <translation>Ergebnisdateien</translation>
    </message>
    <message>
        <source>View resultfiles.</source>
        <translation>Ergebnisdateien ansehen.</translation>
    </message>
    <message>
        <source>Export calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>Export calendar…</source>
        <translation>Kalender exportieren …</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Get help from QEL&apos;s web-site.</source>
        <translation>Hilfe auf der Website von QEL.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>View various information about the program.</source>
        <translation>Verschiedene Informationen über das Programm anzeigen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close the program.</source>
        <translation>Programm beenden.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Update birthdates now!</source>
        <translation>Geburtstage jetzt aktualisieren!</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort update of birthdates now!</source>
        <translation>Aktualisierung der Geburtstage jetzt abbrechen!</translation>
    </message>
    <message>
        <source>Waiting for start</source>
        <translation>Warte auf Start</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Einstellungen: %1</translation>
    </message>
    <message>
        <source>Choose the default database</source>
        <translation>Standarddatenbank wählen</translation>
    </message>
    <message>
        <source>Database file (*.mdb)</source>
        <translation>Datenbankdatei (*.mdb)</translation>
    </message>
    <message>
        <source>Update check: %1</source>
        <translation>Suche nach Aktualisierungen: %1</translation>
    </message>
    <message>
        <source>Processing!</source>
        <translation>In Arbeit!</translation>
    </message>
    <message>
        <source>Error: run stopped: %1</source>
        <translation>Fehler: Lauf abgebrochen: %1</translation>
    </message>
    <message>
        <source>Run finished: %1 today, %2 forthcoming; %3</source>
        <translation>Lauf beendet: %1 heute, %2 demnächst; %3</translation>
    </message>
    <message>
        <source>Index.xsl updated</source>
        <translation>Index.xsl aktualisiert</translation>
    </message>
    <message>
        <source>Index.xsl left as it was</source>
        <translation>Index.xsl unverändert gelassen</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>No web browser is set up on this desktop.</source>
        <translation>Auf diesem Desktop ist kein Webbrowser eingerichtet.</translation>
    </message>
    <message>
        <source>The manual that came with the program is shown instead (%1).</source>
        <translation>Stattdessen wird das mitgelieferte Handbuch angezeigt (%1).</translation>
    </message>
    <message>
        <source>The manual page tells how the program is used: man natalis</source>
        <translation>Die Handbuchseite erklärt, wie das Programm benutzt wird: man natalis</translation>
    </message>
    <message>
        <source>%1 has not answered yet.</source>
        <translation>%1 hat noch nicht geantwortet.</translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n Geburtstag</numerusform>
            <numerusform>%n Geburtstage</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::TFrmProgramOptions</name>
    <message>
        <source>Options</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>This Day</source>
        <translation>Dieser Tag</translation>
    </message>
    <message>
        <source>Formed Filter</source>
        <translation>Gründungsfilter</translation>
    </message>
    <message>
        <source>Forthcoming</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>WebUpdate</source>
        <translation>Web-Update</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Click to enable/disable heading.</source>
        <translation>Klicken, um die Überschrift ein- oder auszuschalten.</translation>
    </message>
    <message>
        <source>The text in this box is the text that the replacement variable %1 is replaced by in the line layout.</source>
        <translation>Der Text in diesem Feld ersetzt im Zeilenaufbau die Variable %1.</translation>
    </message>
    <message>
        <source>There are two ways to control whether to use born/died text or formed/disbanded text for an artist.

1) Use ArtistPersonType.Notes 
If the specified string (Group) can be found in ArtistPersonType.Notes, then the formed/disbanded line will be used. 

2) Use ArtistPersonType.BackgroundColor 
Assign a colour different from automatic (16777215) to designate formed/disbanded.
Try to use 16777214.</source>
        <translation>Es gibt zwei Wege festzulegen, ob für einen Künstler der Text geboren/gestorben oder gegründet/aufgelöst verwendet wird.

1) ArtistPersonType.Notes verwenden 
Wenn die angegebene Zeichenkette (Group) in ArtistPersonType.Notes vorkommt, wird die Zeile gegründet/aufgelöst verwendet. 

2) ArtistPersonType.BackgroundColor verwenden 
Eine andere Farbe als automatisch (16777215) kennzeichnet gegründet/aufgelöst.
Versuchen Sie 16777214.</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Reset %1 to default</source>
        <translation>%1 auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Calendar file</source>
        <translation>Kalenderdatei</translation>
    </message>
    <message>
        <source>iCalendar file (*.ics)</source>
        <translation>iCalendar-Datei (*.ics)</translation>
    </message>
    <message>
        <source>Default database</source>
        <translation>Standarddatenbank</translation>
    </message>
    <message>
        <source>Specify the database to be used, if %1 is not running when the program is started.</source>
        <translation>Die Datenbank, die verwendet wird, wenn %1 beim Programmstart nicht läuft.</translation>
    </message>
    <message>
        <source>Select default database</source>
        <translation>Standarddatenbank auswählen</translation>
    </message>
    <message>
        <source>Insertion Text</source>
        <translation>Einfügetext</translation>
    </message>
    <message>
        <source>Insertion Text is used to define the point in Index.xsl, where the birthdates are inserted.</source>
        <translation>Der Einfügetext bestimmt die Stelle in Index.xsl, an der die Geburtstage eingefügt werden.</translation>
    </message>
    <message>
        <source>The program searches for this line to determine where to begin inserting the code.</source>
        <translation>Das Programm sucht diese Zeile, um zu bestimmen, wo das Einfügen des Codes beginnt.</translation>
    </message>
    <message>
        <source>This is the line, that ends the insertion area.</source>
        <translation>Diese Zeile beendet den Einfügebereich.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Specify the text to be showed in the main heading.</source>
        <translation>Der Text, der in der Hauptüberschrift erscheint.</translation>
    </message>
    <message>
        <source>Show the heading</source>
        <translation>Überschrift anzeigen</translation>
    </message>
    <message>
        <source>Other Options</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>Save ResultFile</source>
        <translation>Ergebnisdatei speichern</translation>
    </message>
    <message>
        <source>Save a htm-resultfile for later viewing.</source>
        <translation>Eine HTM-Ergebnisdatei zum späteren Ansehen speichern.</translation>
    </message>
    <message>
        <source>CSSfile</source>
        <translation>CSS-Datei</translation>
    </message>
    <message>
        <source>Specify the css file to be used.</source>
        <translation>Die zu verwendende CSS-Datei.</translation>
    </message>
    <message>
        <source>CSS file</source>
        <translation>CSS-Datei</translation>
    </message>
    <message>
        <source>Select default CSS-file</source>
        <translation>Standard-CSS-Datei auswählen</translation>
    </message>
    <message>
        <source>This Day in History</source>
        <translation>Dieser Tag in der Geschichte</translation>
    </message>
    <message>
        <source>Show This Day in History</source>
        <translation>„Dieser Tag in der Geschichte“ anzeigen</translation>
    </message>
    <message>
        <source>In tableformat?</source>
        <translation>Als Tabelle?</translation>
    </message>
    <message>
        <source>Artist/Person line layout</source>
        <translation>Zeilenaufbau Künstler/Person</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Geboren</translation>
    </message>
    <message>
        <source>Died</source>
        <translation>Gestorben</translation>
    </message>
    <message>
        <source>born/died</source>
        <translation>geboren/gestorben</translation>
    </message>
    <message>
        <source>Born/died</source>
        <translation>Geboren/gestorben</translation>
    </message>
    <message>
        <source>formed/disband.</source>
        <translation>gegründet/aufgel.</translation>
    </message>
    <message>
        <source>Formed/disbanded</source>
        <translation>Gegründet/aufgelöst</translation>
    </message>
    <message>
        <source>Formed</source>
        <translation>Gegründet</translation>
    </message>
    <message>
        <source>Disbanded</source>
        <translation>Aufgelöst</translation>
    </message>
    <message>
        <source>%1 word</source>
        <translation>Wort für %1</translation>
    </message>
    <message>
        <source>%1 line layout</source>
        <translation>Zeilenaufbau %1</translation>
    </message>
    <message>
        <source>Match formed filter with ArtistPersonType.Notes</source>
        <translation>Gründungsfilter mit ArtistPersonType.Notes abgleichen</translation>
    </message>
    <message>
        <source>Formed filter</source>
        <translation>Gründungsfilter</translation>
    </message>
    <message>
        <source>Reset all Formed Filter options to default values.</source>
        <translation>Alle Einstellungen des Gründungsfilters auf Standardwerte zurücksetzen.</translation>
    </message>
    <message>
        <source>Reset the formed filter</source>
        <translation>Gründungsfilter zurücksetzen</translation>
    </message>
    <message>
        <source>Match formed filter with ArtistPersonType.BackgroundColor</source>
        <translation>Gründungsfilter mit ArtistPersonType.BackgroundColor abgleichen</translation>
    </message>
    <message>
        <source>Use BackgroundColor</source>
        <translation>BackgroundColor verwenden</translation>
    </message>
    <message>
        <source>Forthcoming Birthdays</source>
        <translation>Kommende Geburtstage</translation>
    </message>
    <message>
        <source>Show Forthcoming Birthdays</source>
        <translation>Kommende Geburtstage anzeigen</translation>
    </message>
    <message>
        <source>days ahead (%1-%2)</source>
        <translation>Tage voraus (%1–%2)</translation>
    </message>
    <message>
        <source>Desktop notification</source>
        <translation>Desktop-Benachrichtigung</translation>
    </message>
    <message>
        <source>After a run, tell who was born or died on this day and whose birthday comes in the next days; the same names once a day.</source>
        <translation>Nach einem Lauf mitteilen, wer an diesem Tag geboren wurde oder starb und wessen Geburtstag in den nächsten Tagen kommt; dieselben Namen einmal am Tag.</translation>
    </message>
    <message>
        <source>Notify me of birthdays after a run</source>
        <translation>Nach einem Lauf über Geburtstage benachrichtigen</translation>
    </message>
    <message>
        <source>Desktop notification after a run</source>
        <translation>Desktop-Benachrichtigung nach einem Lauf</translation>
    </message>
    <message>
        <source>Days ahead the notification tells of</source>
        <translation>Tage, die die Benachrichtigung vorausschaut</translation>
    </message>
    <message>
        <source>How many days ahead the notification tells of birthdays; 0 for today only.</source>
        <translation>Wie viele Tage im Voraus die Benachrichtigung Geburtstage nennt; 0 nur für heute.</translation>
    </message>
    <message>
        <source>days ahead (0: today only)</source>
        <translation>Tage voraus (0: nur heute)</translation>
    </message>
    <message>
        <source>Every run writes the birthdays into this iCalendar file, for a calendar program subscribed to it; none when empty.</source>
        <translation>Jeder Lauf schreibt die Geburtstage in diese iCalendar-Datei, für ein Kalenderprogramm, das sie abonniert hat; leer: keine.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Calendar file every run rewrites</source>
        <translation>Kalenderdatei, die jeder Lauf neu schreibt</translation>
    </message>
    <message>
        <source>Choose the calendar file</source>
        <translation>Kalenderdatei wählen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Reminder days before each birthday</source>
        <translation>Tage der Erinnerung vor jedem Geburtstag</translation>
    </message>
    <message>
        <source>How many days before each birthday the calendar program reminds you of it; 0 for no reminder.</source>
        <translation>Wie viele Tage vor jedem Geburtstag das Kalenderprogramm daran erinnert; 0 für keine Erinnerung.</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>days before each birthday (0: none)</source>
        <translation>Tage vor jedem Geburtstag (0: keine)</translation>
    </message>
    <message>
        <source>Forthcoming line layout</source>
        <translation>Zeilenaufbau kommende Geburtstage</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Überschriften</translation>
    </message>
    <message>
        <source>This day in history</source>
        <translation>Dieser Tag in der Geschichte</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>No A/P&apos;s on this day</source>
        <translation>Keine K/P an diesem Tag</translation>
    </message>
    <message>
        <source>No records found</source>
        <translation>Keine Einträge gefunden</translation>
    </message>
    <message>
        <source>ForthComing Headings</source>
        <translation>Spaltenköpfe kommende Geburtstage</translation>
    </message>
    <message>
        <source>BirthDay</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Program Log (for debugging)</source>
        <translation>Programmprotokoll (zur Fehlersuche)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Ein/Aus</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>Protokoll ansehen</translation>
    </message>
    <message>
        <source>Delete log</source>
        <translation>Protokoll löschen</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Automatic check</source>
        <translation>Automatische Prüfung</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Every # days</source>
        <translation>Alle # Tage</translation>
    </message>
    <message>
        <source>Don&apos;t tell me if no update is available</source>
        <translation>Nicht melden, wenn keine Aktualisierung vorliegt</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>%1 was installed with your system&apos;s package manager, which also brings its updates.</source>
        <translation>%1 wurde mit der Paketverwaltung Ihres Systems installiert, die auch seine Aktualisierungen bringt.</translation>
    </message>
    <message>
        <source>Manual check</source>
        <translation>Manuelle Prüfung</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>View releasenotes</source>
        <translation>Versionshinweise ansehen</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Check for updates (%1)</source>
        <translation>Nach Aktualisierungen suchen (%1)</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmUpdateInfo</name>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Loading the release notes from %1 …</source>
        <translation>Versionshinweise werden von %1 geladen …</translation>
    </message>
    <message>
        <source>Release notes from %1</source>
        <translation>Versionshinweise von %1</translation>
    </message>
    <message>
        <source>The release notes could not be fetched.</source>
        <translation>Die Versionshinweise konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>The release notes cannot be shown.</source>
        <translation>Die Versionshinweise können nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>You can read them in your browser:</source>
        <translation>Sie können sie in Ihrem Browser lesen:</translation>
    </message>
</context>
<context>
    <name>natalis::TemplateReader</name>
    <message numerus="yes">
        <source>line(s) %1</source>
        <translation>
            <numerusform>Zeile %1</numerusform>
            <numerusform>Zeilen %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; is UTF-8 but %n byte(s) are no UTF-8 (%2): read as Windows-1252 characters, the rest as UTF-8</source>
        <translation>
            <numerusform>&quot;%1&quot; ist UTF-8, aber %n Byte ist kein UTF-8 (%2): als Windows-1252-Zeichen gelesen, der Rest als UTF-8</numerusform>
            <numerusform>&quot;%1&quot; ist UTF-8, aber %n Bytes sind kein UTF-8 (%2): als Windows-1252-Zeichen gelesen, der Rest als UTF-8</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::TfrmHTMLviewerOptions</name>
    <message>
        <source>Smallest</source>
        <translation>Am kleinsten</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Largest</source>
        <translation>Am größten</translation>
    </message>
    <message>
        <source>HTMLviewer Options</source>
        <translation>Einstellungen des HTML-Betrachters</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Normal Text</source>
        <translation>Normaler Text</translation>
    </message>
    <message>
        <source>Preformatted Text</source>
        <translation>Vorformatierter Text</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Active hyperlink</source>
        <translation>Aktiver Link</translation>
    </message>
    <message>
        <source>Default window size</source>
        <translation>Standardfenstergröße</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
</context>
<context>
    <name>natalis::TfrmViewResultFiles</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Current ResultFiles</source>
        <translation>Aktuelle Ergebnisdateien</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show the resultfile</source>
        <translation>Ergebnisdatei anzeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Rename the resultfile</source>
        <translation>Ergebnisdatei umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the resultfile</source>
        <translation>Ergebnisdatei löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the window.</source>
        <translation>Fenster schließen.</translation>
    </message>
    <message>
        <source>DblClick to view resultfile.</source>
        <translation>Doppelklick zeigt die Ergebnisdatei.</translation>
    </message>
    <message>
        <source>Result files</source>
        <translation>Ergebnisdateien</translation>
    </message>
    <message>
        <source>%1 resultfiles</source>
        <translation>%1 Ergebnisdateien</translation>
    </message>
</context>
<context>
    <name>natalis::ViewerBrowser</name>
    <message>
        <source>HTMLviewer</source>
        <translation>HTML-Betrachter</translation>
    </message>
</context>
<context>
    <name>natalis::ViewerLook</name>
    <message>
        <source>More buttons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
</context>
</TS>
