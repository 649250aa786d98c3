<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source>Artist</source>
        <translation>Künstler</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Person</translation>
    </message>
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
        <source>a whole number from %1 to %2</source>
        <translation>eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not %3: &quot;%4&quot; is used instead.</source>
        <translation>Die Einstellung %1 ist &quot;%2&quot;, das ist nicht %3: Stattdessen wird &quot;%4&quot; verwendet.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not %3: the default &quot;%4&quot; is used.</source>
        <translation>Die Einstellung %1 ist &quot;%2&quot;, das ist nicht %3: Der Standardwert &quot;%4&quot; wird verwendet.</translation>
    </message>
    <message>
        <source>1 or 0, true or false, yes or no</source>
        <translation>1 oder 0, true oder false, yes oder no</translation>
    </message>
    <message>
        <source>a colour</source>
        <translation>eine Farbe</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>a date such as 2024-05-06</source>
        <translation>ein Datum wie 2024-05-06</translation>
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
    <name>natalis::MessageDialogWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
