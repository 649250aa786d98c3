<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message>
        <source> at age %1</source>
        <translation> à %1 ans</translation>
    </message>
    <message>
        <source> (tomorrow)</source>
        <translation> (demain)</translation>
    </message>
    <message>
        <source> (in %1 days)</source>
        <translation> (dans %1 jours)</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; could not be written: %2</source>
        <translation>Le calendrier &quot;%1&quot; n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>No database is open.</source>
        <translation>Aucune base de données n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>Birthdays</source>
        <translation>Anniversaires</translation>
    </message>
    <message>
        <source>Birthdays (%1)</source>
        <translation>Anniversaires (%1)</translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n anniversaire</numerusform>
            <numerusform>%n anniversaires</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s)</source>
        <translation>
            <numerusform>%n jour de décès</numerusform>
            <numerusform>%n jours de décès</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 written to &quot;%2&quot;.</source>
        <translation>Fichier &quot;%2&quot; : %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) left out: the first date has no month or day, or is no date.</source>
        <translation>
            <numerusform>%n ligne omise : la première date n&apos;a pas de mois ou de jour, ou n&apos;est pas une date.</numerusform>
            <numerusform>%n lignes omises : la première date n&apos;a pas de mois ou de jour, ou n&apos;est pas une date.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second date(s) left out: no month or day, or no date.</source>
        <translation>
            <numerusform>%n seconde date omise : pas de mois ou de jour, ou pas de date.</numerusform>
            <numerusform>%n secondes dates omises : pas de mois ou de jour, ou pas de date.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n damaged row(s) of the table &quot;%1&quot; left out.</source>
        <translation>
            <numerusform>%n ligne endommagée de la table &quot;%1&quot; omise.</numerusform>
            <numerusform>%n lignes endommagées de la table &quot;%1&quot; omises.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConsoleMessageWords</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Answered: %1</source>
        <translation>Réponse : %1</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The row with ID %1 of the table &quot;%2&quot; was left out: %3.</source>
        <translation>La ligne d&apos;ID %1 de la table &quot;%2&quot; a été ignorée : %3.</translation>
    </message>
    <message>
        <source>A row of the table &quot;%1&quot; was left out: %2.</source>
        <translation>Une ligne de la table &quot;%1&quot; a été ignorée : %2.</translation>
    </message>
</context>
<context>
    <name>Dates</name>
    <message>
        <source>%1</source>
        <comment>the day of a date said in words, before the month&apos;s name</comment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>Entry</name>
    <message>
        <source>%1 %2; running without a window (--headless).</source>
        <translation>%1 %2 ; exécution sans fenêtre (--headless).</translation>
    </message>
    <message>
        <source>finds no display</source>
        <translation>ne trouve pas d&apos;affichage</translation>
    </message>
    <message>
        <source>cannot open its windows (%1: %2)</source>
        <translation>ne peut pas ouvrir ses fenêtres (%1 : %2)</translation>
    </message>
    <message>
        <source>it belongs to another version</source>
        <translation>il appartient à une autre version</translation>
    </message>
</context>
<context>
    <name>Headless</name>
    <message>
        <source>Warning: %1</source>
        <translation>Avertissement : %1</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>standard output could not be written (%1)</source>
        <translation>la sortie standard n&apos;a pas pu être écrite (%1)</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>la sortie standard</translation>
    </message>
    <message>
        <source>Hint: %1</source>
        <translation>Conseil : %1</translation>
    </message>
    <message>
        <source>Ignored in the first argument: %1 (the keywords are quiet and server, as in quiet,server).</source>
        <translation>Ignoré dans le premier argument : %1 (les mots-clés sont quiet et server, comme dans quiet,server).</translation>
    </message>
    <message>
        <source>Ignored: %1 (only the first argument carries keywords).</source>
        <translation>Ignoré : %1 (seul le premier argument porte des mots-clés).</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Essayez --help.</translation>
    </message>
    <message>
        <source>--ics needs a file name.</source>
        <translation>--ics demande un nom de fichier.</translation>
    </message>
    <message>
        <source>--%1 belongs to a run; --ics writes only the calendar.</source>
        <translation>--%1 appartient à une exécution ; --ics n&apos;écrit que le calendrier.</translation>
    </message>
    <message>
        <source>--%1 goes with --ics FILE.</source>
        <translation>--%1 va avec --ics FICHIER.</translation>
    </message>
    <message>
        <source>--database FILE and --templates DIR go together.</source>
        <translation>--database FICHIER et --templates DOSSIER vont ensemble.</translation>
    </message>
    <message>
        <source>--today needs a date as YYYY-MM-DD, not &quot;%1&quot;.</source>
        <translation>--today demande une date au format AAAA-MM-JJ, pas &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--ics-remind needs a number of days from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--ics-remind demande un nombre de jours de %1 à %2, pas &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot; (--%2): %3.</source>
        <translation>Impossible d&apos;écrire &quot;%1&quot; (--%2) : %3.</translation>
    </message>
    <message>
        <source>Could not write the result file &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;écrire le fichier de résultats &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>it could not be created</source>
        <translation>il n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>the style-sheet link could not be written</source>
        <translation>le lien vers la feuille de style n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>the result file &quot;%1&quot; could not be written (%2)</source>
        <translation>le fichier de résultats &quot;%1&quot; n&apos;a pas pu être écrit (%2)</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>le fichier de paramètres</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>%1 cannot load its session bus module %2. Reinstall %1, or name the collection and its template folder: %3.</source>
        <translation>%1 ne peut pas charger son module de bus de session %2. Réinstallez %1, ou indiquez la collection et son dossier de modèles : %3.</translation>
    </message>
    <message>
        <source>There is no session bus to reach %1 on (%2 asks %1 which collection is open). Run %2 inside your desktop session, or name the collection and its template folder: %3.</source>
        <translation>Il n&apos;y a pas de bus de session pour joindre %1 (%2 demande à %1 quelle collection est ouverte). Lancez %2 dans votre session de bureau, ou indiquez la collection et son dossier de modèles : %3.</translation>
    </message>
    <message>
        <source>%1 is not running and the session bus cannot start it. Start %1 and try again, or name the collection and its template folder: %2.</source>
        <translation>%1 n&apos;est pas lancé et le bus de session ne peut pas le démarrer. Lancez %1 et réessayez, ou indiquez la collection et son dossier de modèles : %2.</translation>
    </message>
    <message>
        <source>Update %1, or name the collection and its template folder: %2.</source>
        <translation>Mettez à jour %1, ou indiquez la collection et son dossier de modèles : %2.</translation>
    </message>
    <message>
        <source>%1&apos;s data server did not answer as expected. Try again when %1 has finished starting, or name the collection and its template folder: %2.</source>
        <translation>Le serveur de données de %1 n&apos;a pas répondu comme prévu. Réessayez quand %1 aura fini de démarrer, ou indiquez la collection et son dossier de modèles : %2.</translation>
    </message>
    <message>
        <source>%1 was not running, so a new %1 was started, and it has no collection open. Set DefaultDBname=/path/to/collection.mdb in %2, or open your collection in %1 first, or name it: %3.</source>
        <translation>%1 n&apos;était pas lancé, un nouveau %1 a donc été démarré, et il n&apos;a aucune collection ouverte. Définissez DefaultDBname=/chemin/vers/collection.mdb dans %2, ou ouvrez d&apos;abord votre collection dans %1, ou indiquez-la : %3.</translation>
    </message>
    <message>
        <source>DefaultDBname in %1 names a file that is not there: correct it, or name the collection and its template folder: %2.</source>
        <translation>DefaultDBname dans %1 désigne un fichier qui n&apos;existe pas : corrigez-le, ou indiquez la collection et son dossier de modèles : %2.</translation>
    </message>
    <message>
        <source>Open a collection in %1 and try again, or name the collection and its template folder: %2.</source>
        <translation>Ouvrez une collection dans %1 et réessayez, ou indiquez la collection et son dossier de modèles : %2.</translation>
    </message>
    <message>
        <source>The template folder is the folder that holds %1&apos;s start page index.xsl: name an existing one with --templates DIR.</source>
        <translation>Le dossier de modèles est celui qui contient la page d&apos;accueil index.xsl de %1 : indiquez-en un qui existe avec --templates DOSSIER.</translation>
    </message>
    <message>
        <source>Check the path of the collection (--database FILE, or the collection %1 has open).</source>
        <translation>Vérifiez le chemin de la collection (--database FICHIER, ou la collection ouverte dans %1).</translation>
    </message>
    <message>
        <source>The database reader &quot;%1&quot; cannot be started. Reinstall %2, or set NATALIS_MDBREADER to the reader program.</source>
        <translation>Le lecteur de base de données &quot;%1&quot; ne peut pas être lancé. Réinstallez %2, ou faites pointer NATALIS_MDBREADER vers le programme de lecture.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a collection database (.mdb). Check it with mdb-tables, or name another with --database FILE.</source>
        <translation>Le fichier est endommagé ou n&apos;est pas une base de données de collection (.mdb). Vérifiez-le avec mdb-tables, ou indiquez-en un autre avec --database FICHIER.</translation>
    </message>
    <message>
        <source>The database reader was ended from outside (or crashed); that says nothing bad about the file. Run %1 again; if the reader stops every time, check the file with mdb-tables.</source>
        <translation>Le lecteur de base de données a été arrêté de l&apos;extérieur (ou a planté) ; cela ne dit rien de mal sur le fichier. Relancez %1 ; si le lecteur s&apos;arrête à chaque fois, vérifiez le fichier avec mdb-tables.</translation>
    </message>
    <message>
        <source>%1 stops rather than work with default settings and replace your own texts on the start page. Make %2 readable for yourself (chmod u+r), or move it away to start with the defaults.</source>
        <translation>%1 s&apos;arrête plutôt que de travailler avec les paramètres par défaut et de remplacer vos propres textes sur la page d&apos;accueil. Rendez %2 lisible pour vous (chmod u+r), ou déplacez-le pour repartir des valeurs par défaut.</translation>
    </message>
    <message>
        <source>Check that index.xsl is in the template folder and that you may write there.</source>
        <translation>Vérifiez que index.xsl se trouve dans le dossier de modèles et que vous pouvez y écrire.</translation>
    </message>
    <message>
        <source>%1 has neither the marker lines nor the anchor line. The sections go between a line &quot;%2&quot; (setting StartInsert) and a line &quot;%3&quot; below it (setting EndInsert), or, without them, before the line &quot;&lt;!-- Database information --&gt;&quot;. Put the two marker lines into index.xsl where the sections belong, or set StartInsert and EndInsert in %4 to lines that are there.</source>
        <translation>%1 n&apos;a ni les lignes de repère ni la ligne d&apos;ancrage. Les sections se placent entre une ligne &quot;%2&quot; (paramètre StartInsert) et une ligne &quot;%3&quot; en dessous (paramètre EndInsert), ou, sans elles, avant la ligne &quot;&lt;!-- Database information --&gt;&quot;. Placez les deux lignes de repère dans index.xsl là où vont les sections, ou donnez à StartInsert et EndInsert dans %4 des lignes qui s&apos;y trouvent.</translation>
    </message>
    <message numerus="yes">
        <source>The setting(s) %1 in %2 hold(s) markup that is not well-formed. Write &quot;&amp;&quot; as &quot;&amp;amp;&quot; and &quot;&lt;&quot; as &quot;&amp;lt;&quot;, and close every tag the text opens. index.xsl was left as it was.</source>
        <translation>
            <numerusform>Le paramètre %1 dans %2 contient un balisage mal formé. Écrivez &quot;&amp;&quot; sous la forme &quot;&amp;amp;&quot; et &quot;&lt;&quot; sous la forme &quot;&amp;lt;&quot;, et fermez chaque balise que le texte ouvre. index.xsl n&apos;a pas été modifié.</numerusform>
            <numerusform>Les paramètres %1 dans %2 contiennent un balisage mal formé. Écrivez &quot;&amp;&quot; sous la forme &quot;&amp;amp;&quot; et &quot;&lt;&quot; sous la forme &quot;&amp;lt;&quot;, et fermez chaque balise que le texte ouvre. index.xsl n&apos;a pas été modifié.</numerusform>
        </translation>
    </message>
    <message>
        <source>No single setting is at fault, and the collection&apos;s values are escaped. Check that the marker lines of %1 stand between elements, not inside a tag, and that the texts of the headings, layouts and messages in %2 open and close their tags together; write &quot;&amp;&quot; as &quot;&amp;amp;&quot;. index.xsl was left as it was.</source>
        <translation>Aucun paramètre n&apos;est seul en cause, et les valeurs de la collection sont échappées. Vérifiez que les lignes de repère de %1 se trouvent entre des éléments et non dans une balise, et que les textes des titres, mises en forme et messages de %2 ouvrent et ferment leurs balises ensemble ; écrivez &quot;&amp;&quot; sous la forme &quot;&amp;amp;&quot;. index.xsl n&apos;a pas été modifié.</translation>
    </message>
    <message numerus="yes">
        <source>%1 (is|are) missing, so the start page will look wrong. The program looks for its style sheet and pictures beside %2, in ../share/natalis/ relative to it, and in natalis/ of the XDG data folders. Reinstall it, or put the program back beside its templates/ and img/ folders.</source>
        <translation>
            <numerusform>%1 est manquant, la page d&apos;accueil aura donc un aspect incorrect. Le programme cherche sa feuille de style et ses images à côté de %2, dans ../share/natalis/ par rapport à lui et dans natalis/ des dossiers de données XDG. Réinstallez-le, ou replacez le programme à côté de ses dossiers templates/ et img/.</numerusform>
            <numerusform>%1 sont manquants, la page d&apos;accueil aura donc un aspect incorrect. Le programme cherche sa feuille de style et ses images à côté de %2, dans ../share/natalis/ par rapport à lui et dans natalis/ des dossiers de données XDG. Réinstallez-le, ou replacez le programme à côté de ses dossiers templates/ et img/.</numerusform>
        </translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>%1 added the style-sheet link to %2 (the template as it was is in %3), but wrote no sections</source>
        <translation>%1 a ajouté le lien vers la feuille de style dans %2 (le modèle d&apos;origine se trouve dans %3), mais n&apos;a écrit aucune section</translation>
    </message>
    <message>
        <source>: it stopped before the run.</source>
        <translation> : il s&apos;est arrêté avant l&apos;exécution.</translation>
    </message>
    <message>
        <source>%1 stopped before the run: it wrote nothing but its style sheet and pictures in %2.</source>
        <translation>%1 s&apos;est arrêté avant l&apos;exécution : il n&apos;a écrit que sa feuille de style et ses images dans %2.</translation>
    </message>
    <message>
        <source>%1 stopped before the run: nothing was written.</source>
        <translation>%1 s&apos;est arrêté avant l&apos;exécution : rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>the run stopped</source>
        <translation>l&apos;exécution s&apos;est arrêtée</translation>
    </message>
    <message>
        <source>it has no place for the sections</source>
        <translation>il n&apos;a pas d&apos;emplacement pour les sections</translation>
    </message>
    <message>
        <source>the new block would break it</source>
        <translation>le nouveau bloc le casserait</translation>
    </message>
    <message>
        <source>%1 left %2 as it was: %3.</source>
        <translation>%1 a laissé %2 tel quel : %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n this-day entry(s)</source>
        <translation>
            <numerusform>%n entrée du jour</numerusform>
            <numerusform>%n entrées du jour</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n forthcoming birthday(s)</source>
        <translation>
            <numerusform>%n anniversaire à venir</numerusform>
            <numerusform>%n anniversaires à venir</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 wrote %2 into %3</source>
        <translation>%1 a écrit %2 dans %3</translation>
    </message>
    <message>
        <source>an empty block</source>
        <translation>un bloc vide</translation>
    </message>
    <message numerus="yes">
        <source>; %n damaged row(s) left out</source>
        <translation>
            <numerusform> ; %n ligne endommagée omise</numerusform>
            <numerusform> ; %n lignes endommagées omises</numerusform>
        </translation>
    </message>
    <message>
        <source>; its style sheet or pictures are missing, so the page will look wrong</source>
        <translation> ; sa feuille de style ou ses images manquent, la page aura donc un aspect incorrect</translation>
    </message>
    <message>
        <source>, but %1</source>
        <translation>, mais %1</translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation>
            <numerusform>il y a %n an</numerusform>
            <numerusform>il y a %n ans</numerusform>
        </translation>
    </message>
    <message>
        <source> (disbanded %1)</source>
        <translation> (dissous en %1)</translation>
    </message>
    <message>
        <source> (disbanded)</source>
        <translation> (dissous)</translation>
    </message>
    <message>
        <source> (died %1)</source>
        <translation> (mort en %1)</translation>
    </message>
    <message>
        <source> (died)</source>
        <translation> (mort)</translation>
    </message>
    <message>
        <source>formed %1 today</source>
        <translation>formé aujourd&apos;hui, %1</translation>
    </message>
    <message>
        <source>formed on this day</source>
        <translation>formé ce jour-là</translation>
    </message>
    <message>
        <source>born %1 today</source>
        <translation>né aujourd&apos;hui, %1</translation>
    </message>
    <message>
        <source>born on this day</source>
        <translation>né ce jour-là</translation>
    </message>
    <message>
        <source>%1 today</source>
        <comment>an age</comment>
        <translation>%1 ans aujourd&apos;hui</translation>
    </message>
    <message>
        <source>birthday today</source>
        <translation>anniversaire aujourd&apos;hui</translation>
    </message>
    <message>
        <source>disbanded %1 today</source>
        <translation>dissous aujourd&apos;hui, %1</translation>
    </message>
    <message>
        <source>disbanded on this day</source>
        <translation>dissous ce jour-là</translation>
    </message>
    <message>
        <source>died %1 today</source>
        <translation>mort aujourd&apos;hui, %1</translation>
    </message>
    <message>
        <source>died on this day</source>
        <translation>mort ce jour-là</translation>
    </message>
    <message>
        <source>tomorrow</source>
        <translation>demain</translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>le %1</translation>
    </message>
    <message>
        <source>dddd d MMMM</source>
        <comment>the date format of a weekday</comment>
        <translation>dddd d MMMM</translation>
    </message>
    <message>
        <source>formed %1 %2</source>
        <translation>formé %2, %1</translation>
    </message>
    <message>
        <source>anniversary %1</source>
        <translation>anniversaire %1</translation>
    </message>
    <message>
        <source>born %1 %2</source>
        <translation>né %2, %1</translation>
    </message>
    <message>
        <source>birthday %1</source>
        <translation>anniversaire %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>an age and when</comment>
        <translation>%1 ans %2</translation>
    </message>
    <message>
        <source>%1 and %2 today</source>
        <comment>birthdays and death days</comment>
        <translation>%1 et %2 aujourd&apos;hui</translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n anniversaire</numerusform>
            <numerusform>%n anniversaires</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s)</source>
        <translation>
            <numerusform>%n jour de décès</numerusform>
            <numerusform>%n jours de décès</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s) today</source>
        <translation>
            <numerusform>%n anniversaire aujourd&apos;hui</numerusform>
            <numerusform>%n anniversaires aujourd&apos;hui</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s) today</source>
        <translation>
            <numerusform>%n jour de décès aujourd&apos;hui</numerusform>
            <numerusform>%n jours de décès aujourd&apos;hui</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s) tomorrow</source>
        <translation>
            <numerusform>%n anniversaire demain</numerusform>
            <numerusform>%n anniversaires demain</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in the next %2 days</source>
        <comment>birthdays</comment>
        <translation>%1 dans les %2 prochains jours</translation>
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
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>The start page cannot be shown (%1). Start %2 and open its start page.</source>
        <translation>La page d&apos;accueil ne peut pas être affichée (%1). Lancez %2 et ouvrez sa page d&apos;accueil.</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 n&apos;a pas pu être lancé</translation>
    </message>
</context>
<context>
    <name>PageDefaults</name>
    <message>
        <source>born</source>
        <translation>né</translation>
    </message>
    <message>
        <source>%name% age %age%, %borntext% %year%</source>
        <translation>%name%, %age% ans, %borntext% en %year%</translation>
    </message>
    <message>
        <source>died</source>
        <translation>mort</translation>
    </message>
    <message>
        <source>%name% %diedtext% at age %age% in %dyear%</source>
        <translation>%name%, %diedtext% à %age% ans en %dyear%</translation>
    </message>
    <message>
        <source>%name% %borntext% %year%, %diedtext% at age %age% in %dyear%</source>
        <translation>%name%, %borntext% en %year%, %diedtext% à %age% ans en %dyear%</translation>
    </message>
    <message>
        <source>%name% %formedtext% in %year%, %disbandedtext% in %dyear% after %age% years</source>
        <translation>%name%, %formedtext% en %year%, %disbandedtext% en %dyear% après %age% ans</translation>
    </message>
    <message>
        <source>formed</source>
        <translation>formé</translation>
    </message>
    <message>
        <source>%name% %formedtext% in %year%</source>
        <translation>%name%, %formedtext% en %year%</translation>
    </message>
    <message>
        <source>disbanded</source>
        <translation>dissous</translation>
    </message>
    <message>
        <source>%name% %disbandedtext% in %dyear%</source>
        <translation>%name%, %disbandedtext% en %dyear%</translation>
    </message>
    <message>
        <source>This day in history: %date%</source>
        <translation>Ce jour dans l&apos;histoire : %date%</translation>
    </message>
    <message>
        <source>Forthcoming birthdays (%d days ahead)</source>
        <translation>Anniversaires à venir (%d prochains jours)</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Âge</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>No Artist/Persons have dates on this day</source>
        <translation>Aucun artiste ni aucune personne n&apos;a de date ce jour</translation>
    </message>
    <message>
        <source>No Artist/Persons found</source>
        <translation>Aucun artiste ni aucune personne trouvé</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Personne</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>%1 in section [%2]</source>
        <translation>%1 dans la section [%2]</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not 1 or 0, true or false, yes or no: the default &quot;%3&quot; is used.</source>
        <translation>Le paramètre %1 vaut &quot;%2&quot;, alors que seuls 1 ou 0, true ou false, yes ou no sont permis : la valeur par défaut &quot;%3&quot; est utilisée.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not 1 or 0, true or false, yes or no: &quot;%3&quot; is used instead.</source>
        <translation>Le paramètre %1 vaut &quot;%2&quot;, alors que seuls 1 ou 0, true ou false, yes ou no sont permis : &quot;%3&quot; est utilisé à la place.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a colour: the default &quot;%3&quot; is used.</source>
        <translation>Le paramètre %1 vaut &quot;%2&quot;, ce qui n&apos;est pas une couleur : la valeur par défaut &quot;%3&quot; est utilisée.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a whole number: the default &quot;%3&quot; is used.</source>
        <translation>Le paramètre %1 vaut &quot;%2&quot;, ce qui n&apos;est pas un nombre entier : la valeur par défaut &quot;%3&quot; est utilisée.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a whole number from %3 to %4: &quot;%5&quot; is used instead.</source>
        <translation>Le paramètre %1 vaut &quot;%2&quot;, ce qui n&apos;est pas un nombre entier de %3 à %4 : &quot;%5&quot; est utilisé à la place.</translation>
    </message>
    <message>
        <source>The setting %1 is &quot;%2&quot;, which is not a date such as 2024-05-06: the default &quot;%3&quot; is used.</source>
        <translation>Le paramètre %1 vaut &quot;%2&quot;, ce qui n&apos;est pas une date de la forme 2024-05-06 : la valeur par défaut &quot;%3&quot; est utilisée.</translation>
    </message>
</context>
<context>
    <name>SettingsReport</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read: %2</source>
        <translation>Le fichier de paramètres &quot;%1&quot; ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is too large (%2 bytes; a settings file may have at most %3 KB): it is left as it is, and the defaults are used.</source>
        <translation>Le fichier de paramètres &quot;%1&quot; est trop volumineux (%2 octets ; un fichier de paramètres peut faire au plus %3 Ko) : il est laissé tel quel, et les valeurs par défaut sont utilisées.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Le dossier &quot;%1&quot; ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written: %2</source>
        <translation>Le fichier de paramètres &quot;%1&quot; ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>%1, line %2: </source>
        <translation>%1, ligne %2 : </translation>
    </message>
    <message>
        <source>the section [%1] is not one the program reads; its values are ignored.</source>
        <translation>la section [%1] n&apos;est pas lue par le programme ; ses valeurs sont ignorées.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a setting the program reads (a misspelt name?); it is ignored.</source>
        <translation>&quot;%1&quot; n&apos;est pas un paramètre lu par le programme (une faute de frappe ?) ; il est ignoré.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a section header (&quot;[name]&quot;) nor a value (&quot;name=value&quot;); it is ignored.</source>
        <translation>&quot;%1&quot; n&apos;est ni un en-tête de section (&quot;[name]&quot;) ni une valeur (&quot;name=value&quot;) ; la ligne est ignorée.</translation>
    </message>
</context>
<context>
    <name>SharedModule</name>
    <message>
        <source>it has no entry %1</source>
        <translation>il n’a pas de point d’entrée %1</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Connecting to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Veuillez patienter</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>write the detailed log QELlogfile.txt</source>
        <translation>écrire le journal détaillé QELlogfile.txt</translation>
    </message>
    <message>
        <source>the collection given to a host Natalis starts</source>
        <translation>la collection donnée à un hôte que Natalis lance</translation>
    </message>
    <message>
        <source>the style sheet index.xsl links</source>
        <translation>la feuille de style liée par index.xsl</translation>
    </message>
    <message>
        <source>the line of index.xsl the sections follow</source>
        <translation>la ligne d&apos;index.xsl que suivent les sections</translation>
    </message>
    <message>
        <source>the line below it that ends them</source>
        <translation>la ligne en dessous qui les termine</translation>
    </message>
    <message>
        <source>write the heading with the update picture</source>
        <translation>écrire le titre avec l&apos;image de mise à jour</translation>
    </message>
    <message>
        <source>its text; %today% is today&apos;s date</source>
        <translation>son texte ; %today% est la date du jour</translation>
    </message>
    <message>
        <source>write &quot;This day in history&quot;</source>
        <translation>écrire &quot;Ce jour dans l&apos;histoire&quot;</translation>
    </message>
    <message>
        <source>as a table (0: as lines)</source>
        <translation>sous forme de tableau (0 : en lignes)</translation>
    </message>
    <message>
        <source>the word for %borntext%</source>
        <translation>le mot pour %borntext%</translation>
    </message>
    <message>
        <source>born today, no death year known</source>
        <translation>né aujourd&apos;hui, année de décès inconnue</translation>
    </message>
    <message>
        <source>the word for %diedtext%</source>
        <translation>le mot pour %diedtext%</translation>
    </message>
    <message>
        <source>died today, no birth year known</source>
        <translation>mort aujourd&apos;hui, année de naissance inconnue</translation>
    </message>
    <message>
        <source>born or died today, both years known</source>
        <translation>né ou mort aujourd&apos;hui, les deux années connues</translation>
    </message>
    <message>
        <source>a group formed or disbanded today, both known</source>
        <translation>un groupe formé ou dissous aujourd&apos;hui, les deux connues</translation>
    </message>
    <message>
        <source>the word for %formedtext%</source>
        <translation>le mot pour %formedtext%</translation>
    </message>
    <message>
        <source>a group formed today</source>
        <translation>un groupe formé aujourd&apos;hui</translation>
    </message>
    <message>
        <source>the word for %disbandedtext%</source>
        <translation>le mot pour %disbandedtext%</translation>
    </message>
    <message>
        <source>a group disbanded today</source>
        <translation>un groupe dissous aujourd&apos;hui</translation>
    </message>
    <message>
        <source>a type whose notes hold this text is a group</source>
        <translation>un type dont les notes contiennent ce texte est un groupe</translation>
    </message>
    <message>
        <source>tell groups by their type&apos;s colour, not Filter</source>
        <translation>reconnaître les groupes à la couleur de leur type, pas à Filter</translation>
    </message>
    <message>
        <source>write &quot;Forthcoming birthdays&quot;</source>
        <translation>écrire &quot;Anniversaires à venir&quot;</translation>
    </message>
    <message>
        <source>days after today it covers (1 to 30)</source>
        <translation>jours après aujourd&apos;hui qu&apos;elle couvre (1 à 30)</translation>
    </message>
    <message>
        <source>a forthcoming birthday</source>
        <translation>un anniversaire à venir</translation>
    </message>
    <message>
        <source>a desktop notification after a run</source>
        <translation>une notification du bureau après une exécution</translation>
    </message>
    <message>
        <source>days after today it tells of (0: today only)</source>
        <translation>jours après aujourd&apos;hui qu&apos;elle annonce (0 : aujourd&apos;hui seulement)</translation>
    </message>
    <message>
        <source>calendar alarms, days ahead (0: none)</source>
        <translation>alarmes du calendrier, jours à l&apos;avance (0 : aucune)</translation>
    </message>
    <message>
        <source>calendar file runs rewrite</source>
        <translation>fichier de calendrier réécrit à chaque exécution</translation>
    </message>
    <message>
        <source>keep each run&apos;s grid as a result file</source>
        <translation>garder la grille de chaque exécution comme fichier de résultats</translation>
    </message>
    <message>
        <source>its heading; %date% is today</source>
        <translation>son titre ; %date% est aujourd&apos;hui</translation>
    </message>
    <message>
        <source>its heading; %d is DaysAhead</source>
        <translation>son titre ; %d est DaysAhead</translation>
    </message>
    <message>
        <source>column heading of the birthday</source>
        <translation>titre de la colonne de l&apos;anniversaire</translation>
    </message>
    <message>
        <source>column heading of the age</source>
        <translation>titre de la colonne de l&apos;âge</translation>
    </message>
    <message>
        <source>column heading of the name</source>
        <translation>titre de la colonne du nom</translation>
    </message>
    <message>
        <source>column heading of the type</source>
        <translation>titre de la colonne du type</translation>
    </message>
    <message>
        <source>shown when nobody has a date today</source>
        <translation>affiché quand personne n&apos;a de date aujourd&apos;hui</translation>
    </message>
    <message>
        <source>shown when no birthday comes</source>
        <translation>affiché quand aucun anniversaire n&apos;approche</translation>
    </message>
    <message>
        <source>look for a newer version on QEL&apos;s site</source>
        <translation>chercher une version plus récente sur le site de QEL</translation>
    </message>
    <message>
        <source>the day of the next look (YYYY-MM-DD)</source>
        <translation>le jour de la prochaine recherche (AAAA-MM-JJ)</translation>
    </message>
    <message>
        <source>days between two looks</source>
        <translation>jours entre deux recherches</translation>
    </message>
    <message>
        <source>say nothing when there is none newer</source>
        <translation>ne rien dire quand il n&apos;y en a pas de plus récente</translation>
    </message>
    <message>
        <source>the collection in use; written, never read</source>
        <translation>la collection utilisée ; écrite, jamais lue</translation>
    </message>
    <message>
        <source>the day and digest of the last notification</source>
        <translation>le jour et l&apos;empreinte de la dernière notification</translation>
    </message>
    <message>
        <source>the main window&apos;s top edge</source>
        <translation>le bord supérieur de la fenêtre principale</translation>
    </message>
    <message>
        <source>the main window&apos;s left edge</source>
        <translation>le bord gauche de la fenêtre principale</translation>
    </message>
    <message>
        <source>the HTML viewer&apos;s font</source>
        <translation>la police de la visionneuse HTML</translation>
    </message>
    <message>
        <source>its font for preformatted text</source>
        <translation>sa police pour le texte préformaté</translation>
    </message>
    <message>
        <source>its font size in points</source>
        <translation>sa taille de police en points</translation>
    </message>
    <message>
        <source>its text colour (clBlack, ..., or $00BBGGRR, which is #RRGGBB)</source>
        <translation>sa couleur de texte (clBlack, ..., ou $00BBGGRR, soit #RRGGBB)</translation>
    </message>
    <message>
        <source>its background colour</source>
        <translation>sa couleur de fond</translation>
    </message>
    <message>
        <source>its link colour</source>
        <translation>sa couleur de lien</translation>
    </message>
    <message>
        <source>the colour of a link under the mouse</source>
        <translation>la couleur d&apos;un lien sous la souris</translation>
    </message>
    <message>
        <source>its window width in pixels</source>
        <translation>sa largeur de fenêtre en pixels</translation>
    </message>
    <message>
        <source>its window height in pixels</source>
        <translation>sa hauteur de fenêtre en pixels</translation>
    </message>
    <message>
        <source>Keywords (in the first argument only, comma-separated, in any letter case):
  quiet                  start in the tray, update the start page once, close
                         (what the picture on the host&apos;s start page does)
  server                 add the border switch for pages the host&apos;s data server
                         transforms

</source>
        <translation>Mots-clés (dans le premier argument seulement, séparés par des virgules, en
majuscules ou minuscules) :
  quiet                  démarrer dans la zone de notification, mettre à jour la
                         page d&apos;accueil une fois, quitter (ce que fait l&apos;image
                         de la page d&apos;accueil de l&apos;hôte)
  server                 ajouter le réglage de bordure pour les pages que le
                         serveur de données de l&apos;hôte transforme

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
        <translation>Options :
  --headless             aucune fenêtre : le démarrage et une exécution, les
                         lignes de la grille sur la sortie standard (séparées
                         par des tabulations), les messages et un résumé final
                         sur la sortie d&apos;erreur
  --database FILE        lire cette collection au lieu de demander à l&apos;hôte
                         (avec --templates)
  --templates DIR        écrire dans ce dossier de modèles (contenant index.xsl)
  --today YYYY-MM-DD     s&apos;exécuter comme ce jour-là
  --server               comme le mot-clé server
  --result FILE          écrire aussi la grille dans un fichier de résultats HTML
  --yes                  répondre à chaque question par son premier bouton
  --ics FILE             au lieu d&apos;une exécution, écrire les anniversaires de la
                         collection dans un fichier iCalendar (avec --database,
                         sans --templates)
  --ics-deaths           avec --ics, les jours de décès et de dissolution aussi
  --ics-remind DAYS      avec --ics, une alarme DAYS jours avant chaque événement
                         (0 : aucune ; le paramètre CalendarReminderDays)
  --no-notify            pas de notification du bureau après cette exécution
                         (aussi sans --headless ; le paramètre Notify)
  -h, --help             afficher cette aide
  -v, --version          afficher la version
Sans affichage (ni DISPLAY, ni WAYLAND_DISPLAY), tout démarrage est --headless.

</translation>
    </message>
    <message>
        <source>After a run that wrote the page, a desktop notification names who was born or died on this day and whose birthday comes in the next NotifyDaysAhead days; the same names are told once a day. Its &quot;Show&quot; opens the start page of %1. A run also rewrites the calendar file CalendarFile, when one is set and the calendar has changed.</source>
        <translation>Après une exécution qui a écrit la page, une notification du bureau nomme qui est né ou mort ce jour-là et dont l&apos;anniversaire arrive dans les NotifyDaysAhead prochains jours ; les mêmes noms ne sont annoncés qu&apos;une fois par jour. Son bouton &quot;Afficher&quot; ouvre la page d&apos;accueil de %1. Une exécution réécrit aussi le fichier de calendrier CalendarFile, s&apos;il est défini et que le calendrier a changé.</translation>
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
        <translation>Code de sortie de --headless :
  0  écrit
  1  le démarrage s&apos;est arrêté ou l&apos;exécution a échoué ; aucune section n&apos;a été
     écrite (la ligne finale dit si le lien vers la feuille de style a été
     ajouté)
  2  arguments incorrects
  3  écrit, mais des lignes de la collection étaient endommagées et ont été
     omises
  4  écrit, mais la feuille de style ou les images du programme manquent, la
     page aura donc un aspect incorrect (réinstallez)
  5  index.xsl écrit, mais autre chose a échoué : les paramètres ou un fichier
     de résultats n&apos;ont pas pu être enregistrés (les messages disent lesquels)
  5 passe avant 4, et 4 avant 3

</translation>
    </message>
    <message>
        <source>the desktop theme&apos;s window background</source>
        <translation>le fond de fenêtre du thème du bureau</translation>
    </message>
    <message>
        <source>the desktop theme&apos;s text colour</source>
        <translation>la couleur de texte du thème du bureau</translation>
    </message>
    <message>
        <source>a colour of the desktop theme</source>
        <translation>une couleur du thème du bureau</translation>
    </message>
    <message>
        <source>; default: </source>
        <translation> ; par défaut : </translation>
    </message>
    <message>
        <source>; here shown in </source>
        <translation> ; affichée ici en </translation>
    </message>
    <message>
        <source>Usage: %1 [quiet[,server]]
       %1 --headless [OPTION]... [quiet[,server]]
       %1 --help | --version

</source>
        <translation>Utilisation : %1 [quiet[,server]]
              %1 --headless [OPTION]... [quiet[,server]]
              %1 --help | --version

</translation>
    </message>
    <message>
        <source>%1 writes &quot;This day in history&quot; and &quot;Forthcoming birthdays&quot; into the start page of %2: who of the collection %2 has open was born or died on this day, and whose birthday comes in the next days.</source>
        <translation>%1 écrit &quot;Ce jour dans l&apos;histoire&quot; et &quot;Anniversaires à venir&quot; dans la page d&apos;accueil de %2 : qui, dans la collection ouverte dans %2, est né ou mort ce jour-là, et dont l&apos;anniversaire arrive dans les prochains jours.</translation>
    </message>
    <message>
        <source> %1 is the video variant of Natalis: it works with Vidarch, the video-collection program.</source>
        <translation> %1 est la variante vidéo de Natalis : elle fonctionne avec Vidarch, le programme de collection de vidéos.</translation>
    </message>
    <message>
        <source>Settings, in %1 (the HTML viewer&apos;s in %2), with their defaults. A Boolean is 1 or 0, true or false, yes or no; a value that cannot be read is reported and its default used. See &quot;man natalis&quot;.</source>
        <translation>Paramètres, dans %1 (ceux de la visionneuse HTML dans %2), avec leurs valeurs par défaut. Un booléen vaut 1 ou 0, true ou false, yes ou no ; une valeur illisible est signalée et sa valeur par défaut utilisée. Voir &quot;man natalis&quot;.</translation>
    </message>
    <message>
        <source>Files: the log, the result files and the forthcoming list in ~/Documents/QELdatafiles/%1/; the program&apos;s style sheet and pictures beside the program, in ../share/natalis/ relative to it, or in natalis/ of an XDG data folder.</source>
        <translation>Fichiers : le journal, les fichiers de résultats et la liste des anniversaires à venir dans ~/Documents/QELdatafiles/%1/ ; la feuille de style et les images du programme à côté du programme, dans ../share/natalis/ par rapport à lui, ou dans natalis/ d&apos;un dossier de données XDG.</translation>
    </message>
    <message>
        <source>(no version information)</source>
        <translation>(aucune information de version)</translation>
    </message>
    <message>
        <source>, released </source>
        <translation>, publiée le </translation>
    </message>
    <message>
        <source> (the video variant: works with Vidarch)</source>
        <translation> (la variante vidéo : fonctionne avec Vidarch)</translation>
    </message>
</context>
<context>
    <name>natalis::CalendarExport</name>
    <message>
        <source>Export calendar</source>
        <translation>Exporter le calendrier</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>Fichiers iCalendar (*.ics);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Also the death and disbanding days</source>
        <translation>Aussi les jours de décès et de dissolution</translation>
    </message>
    <message>
        <source>Exporting the calendar…</source>
        <translation>Exportation du calendrier…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>Exporting the calendar… %1 rows read</source>
        <translation>Exportation du calendrier… %1 lignes lues</translation>
    </message>
</context>
<context>
    <name>natalis::ColourDropDown</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Brun</translation>
    </message>
    <message>
        <source>Olive Green</source>
        <translation>Vert olive</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Vert foncé</translation>
    </message>
    <message>
        <source>Dark Teal</source>
        <translation>Bleu canard foncé</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Bleu foncé</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Gray-80%</source>
        <translation>Gris 80 %</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Rouge foncé</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Jaune foncé</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Blue-Gray</source>
        <translation>Bleu-gris</translation>
    </message>
    <message>
        <source>Gray-50%</source>
        <translation>Gris 50 %</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Light Orange</source>
        <translation>Orange clair</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Sea Green</source>
        <translation>Vert d’eau</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Bleu clair</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Gray-40%</source>
        <translation>Gris 40 %</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose vif</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Bright Green</source>
        <translation>Vert vif</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Turquoise</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Prune</translation>
    </message>
    <message>
        <source>Gray-25%</source>
        <translation>Gris 25 %</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Beige</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Jaune clair</translation>
    </message>
    <message>
        <source>Light Green</source>
        <translation>Vert clair</translation>
    </message>
    <message>
        <source>Light Turquoise</source>
        <translation>Turquoise clair</translation>
    </message>
    <message>
        <source>Pale Blue</source>
        <translation>Bleu pâle</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavande</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>More Colors...</source>
        <translation>Autres couleurs…</translation>
    </message>
    <message>
        <source>More Color</source>
        <translation>Autres couleurs</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>natalis::DownloadProgressWindow</name>
    <message>
        <source>%1 completed</source>
        <translation>%1 terminé</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>File :</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>from</source>
        <translation>depuis</translation>
    </message>
    <message>
        <source>to</source>
        <translation>vers</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Progress :</source>
        <translation>Progression :</translation>
    </message>
    <message>
        <source>Transfer rate :</source>
        <translation>Débit :</translation>
    </message>
    <message>
        <source>Estimated time left :</source>
        <translation>Temps restant estimé :</translation>
    </message>
    <message>
        <source>Elapsed time :</source>
        <translation>Temps écoulé :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1:%2 minutes</source>
        <translation>%1:%2 minutes</translation>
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
        <translation>Page %1/%2</translation>
    </message>
</context>
<context>
    <name>natalis::Merge</name>
    <message numerus="yes">
        <source>The start marker &quot;%1&quot; on line(s) %2 of &quot;%3&quot; begins no block: it is left as it is.</source>
        <translation>
            <numerusform>Le repère de début &quot;%1&quot; à la ligne %2 de &quot;%3&quot; n&apos;ouvre aucun bloc : il est laissé tel quel.</numerusform>
            <numerusform>Le repère de début &quot;%1&quot; aux lignes %2 de &quot;%3&quot; n&apos;ouvre aucun bloc : il est laissé tel quel.</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not find insertion point!</source>
        <translation>Point d&apos;insertion introuvable !</translation>
    </message>
    <message>
        <source>Not written: the new block would break the template at line %1 (%2)</source>
        <translation>Non écrit : le nouveau bloc casserait le modèle à la ligne %1 (%2)</translation>
    </message>
</context>
<context>
    <name>natalis::MessageDialogWindow</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Some settings could not be used.</source>
        <translation>Certains paramètres n’ont pas pu être utilisés.</translation>
    </message>
    <message>
        <source>The result could not be printed.</source>
        <translation>Le résultat n’a pas pu être imprimé.</translation>
    </message>
    <message>
        <source>The result file could not be written.</source>
        <translation>Le fichier de résultats n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Error opening browser.</source>
        <translation>Erreur à l’ouverture du navigateur.</translation>
    </message>
    <message>
        <source>Problem showing track information</source>
        <translation>Problème d’affichage des informations du titre</translation>
    </message>
    <message>
        <source>Not everything could be saved.</source>
        <translation>Tout n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>%1 is limited to one instance!</source>
        <translation>%1 ne peut être lancé qu’une seule fois !</translation>
    </message>
    <message>
        <source>The calendar could not be exported.</source>
        <translation>Le calendrier n’a pas pu être exporté.</translation>
    </message>
    <message>
        <source>The calendar has been exported.</source>
        <translation>Le calendrier a été exporté.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valeur non valide</translation>
    </message>
    <message>
        <source>The logfile is empty!</source>
        <translation>Le fichier journal est vide !</translation>
    </message>
    <message>
        <source>Problem opening logfile!</source>
        <translation>Problème à l’ouverture du fichier journal !</translation>
    </message>
    <message>
        <source>Is this what you want?</source>
        <translation>Est-ce bien ce que vous voulez ?</translation>
    </message>
    <message>
        <source>The settings cannot be stored.</source>
        <translation>Les paramètres ne peuvent pas être enregistrés.</translation>
    </message>
    <message>
        <source>The changes hold until the program ends.</source>
        <translation>Les modifications valent jusqu’à la fin du programme.</translation>
    </message>
    <message>
        <source>You&apos;re not connected to the internet!</source>
        <translation>Vous n’êtes pas connecté à Internet !</translation>
    </message>
    <message>
        <source>Do you want to see the release notes?</source>
        <translation>Voulez-vous voir les notes de version ?</translation>
    </message>
    <message>
        <source>No new version is available!</source>
        <translation>Aucune nouvelle version n’est disponible !</translation>
    </message>
    <message>
        <source>Download has been cancelled!</source>
        <translation>Le téléchargement a été annulé !</translation>
    </message>
    <message>
        <source>Download was cancelled by the user!</source>
        <translation>Le téléchargement a été annulé par l’utilisateur !</translation>
    </message>
    <message>
        <source>has been downloaded!</source>
        <translation>a été téléchargé !</translation>
    </message>
    <message>
        <source>Do you want to overwrite it?</source>
        <translation>Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>Invalid value!</source>
        <translation>Valeur non valide !</translation>
    </message>
    <message>
        <source>Range is from 300 to ??</source>
        <translation>Valeurs admises à partir de 300</translation>
    </message>
    <message>
        <source>The viewer settings could not be saved</source>
        <translation>Les paramètres de la visionneuse n’ont pas pu être enregistrés</translation>
    </message>
    <message>
        <source>You are about to display a very large HTML-file!</source>
        <translation>Vous allez afficher un très gros fichier HTML !</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>No resultfile is selected</source>
        <translation>Aucun fichier de résultats n’est sélectionné</translation>
    </message>
    <message>
        <source>More than one resultfile is selected</source>
        <translation>Plus d’un fichier de résultats est sélectionné</translation>
    </message>
    <message>
        <source>Try again!</source>
        <translation>Réessayez !</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>Failed to write to logfile.</source>
        <translation>Le journal n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Error: there is no data server component.</source>
        <translation>Erreur : il n’y a pas de composant serveur de données.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Range is from %1 to %2</source>
        <translation>Les valeurs permises vont de %1 à %2</translation>
    </message>
    <message>
        <source>%1 will replace <byte value="xd"/>
%2</source>
        <extracomment>A file, its time in brackets where known, on the first line; the file it replaces on the next.</extracomment>
        <translation>%1 remplacera <byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Please select a correct database.</source>
        <translation>Veuillez choisir une base de données valide.</translation>
    </message>
    <message>
        <source>No database engine is installed!</source>
        <translation>Aucun moteur de base de données n&apos;est installé !</translation>
    </message>
    <message>
        <source>Unrecognized database format.</source>
        <translation>Format de base de données non reconnu.</translation>
    </message>
    <message>
        <source>No default DBname!</source>
        <translation>Aucune base de données par défaut !</translation>
    </message>
    <message>
        <source>Would you like to select a default DBname?</source>
        <translation>Voulez-vous choisir une base de données par défaut ?</translation>
    </message>
    <message>
        <source>No default DBname has been chosen!</source>
        <translation>Aucune base de données par défaut n&apos;a été choisie !</translation>
    </message>
    <message>
        <source>Default DBname does not exists!</source>
        <translation>La base de données par défaut n&apos;existe pas !</translation>
    </message>
    <message>
        <source>Cannot connect to new instance of %1!</source>
        <translation>Impossible de se connecter à une nouvelle instance de %1 !</translation>
    </message>
    <message>
        <source>Cannot connect to %1!</source>
        <translation>Impossible de se connecter à %1 !</translation>
    </message>
    <message>
        <source>Your %1 version (%2) is not compatible with %3</source>
        <extracomment>%1 the host&apos;s name, %2 its version, %3 this program&apos;s name.</extracomment>
        <translation>Votre version de %1 (%2) n&apos;est pas compatible avec %3</translation>
    </message>
    <message>
        <source>Required version is min. %1)</source>
        <translation>La version %1 au minimum est requise.</translation>
    </message>
    <message>
        <source>Database: &quot;%1&quot; does not exist!</source>
        <translation>La base de données « %1 » n&apos;existe pas !</translation>
    </message>
    <message>
        <source>%1 cannot continue.</source>
        <translation>%1 ne peut pas continuer.</translation>
    </message>
    <message>
        <source>%1 cannot continue!</source>
        <translation>%1 ne peut pas continuer !</translation>
    </message>
    <message>
        <source>No database open in %1.</source>
        <translation>Aucune base de données n&apos;est ouverte dans %1.</translation>
    </message>
    <message>
        <source>The template folder &quot;%1&quot; does not exist!</source>
        <translation>Le dossier de modèles « %1 » n&apos;existe pas !</translation>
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
        <translation>LastNotified n&apos;a pas pu être enregistré dans le fichier de paramètres%1 ; &quot;%2&quot; le garde jusqu&apos;à la fin de la session, la notification ne sera donc plus affichée aujourd&apos;hui.</translation>
    </message>
    <message>
        <source>LastNotified could not be stored in the settings file%1, nor in the runtime folder (%2): the next run shows the notification again.</source>
        <translation>LastNotified n&apos;a pu être enregistré ni dans le fichier de paramètres%1, ni dans le dossier d&apos;exécution (%2) : la prochaine exécution affichera de nouveau la notification.</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>The notification could not be shown: %1</source>
        <translation>La notification n&apos;a pas pu être affichée : %1</translation>
    </message>
    <message>
        <source>Notification shown: %1</source>
        <translation>Notification affichée : %1</translation>
    </message>
    <message>
        <source>Calendar file updated: %1</source>
        <translation>Fichier de calendrier mis à jour : %1</translation>
    </message>
</context>
<context>
    <name>natalis::ProgressList</name>
    <message>
        <source>Status:</source>
        <translation>État :</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Artists/Persons read in all:</source>
        <translation>Artistes/personnes lus en tout :</translation>
    </message>
    <message>
        <source>BirthDates found:</source>
        <translation>Anniversaires trouvés :</translation>
    </message>
    <message>
        <source>Forthcoming birthdates found:</source>
        <translation>Anniversaires à venir trouvés :</translation>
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
        <translation>Artiste/personne</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Naissance</translation>
    </message>
    <message>
        <source>Died</source>
        <translation>Décès</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Incomplete birthday</source>
        <translation>Anniversaire incomplet</translation>
    </message>
</context>
<context>
    <name>natalis::Run</name>
    <message>
        <source>Quiet operation started</source>
        <translation>Mode silencieux démarré</translation>
    </message>
    <message>
        <source>Index.xsl updated!</source>
        <translation>Index.xsl mis à jour !</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) of the table &quot;%1&quot; are damaged and were left out</source>
        <translation>
            <numerusform>%n ligne de la table &quot;%1&quot; est endommagée et a été ignorée</numerusform>
            <numerusform>%n lignes de la table &quot;%1&quot; sont endommagées et ont été ignorées</numerusform>
        </translation>
    </message>
    <message>
        <source>No artists/persons found</source>
        <translation>Aucun artiste ni aucune personne trouvé</translation>
    </message>
    <message numerus="yes">
        <source>Reading %n artists/persons</source>
        <translation>
            <numerusform>Lecture de %n artiste/personne</numerusform>
            <numerusform>Lecture de %n artistes/personnes</numerusform>
        </translation>
    </message>
    <message>
        <source>Process aborted by user</source>
        <translation>Opération interrompue par l&apos;utilisateur</translation>
    </message>
    <message numerus="yes">
        <source>Finished reading %n artists/persons</source>
        <translation>
            <numerusform>Lecture terminée : %n artiste/personne</numerusform>
            <numerusform>Lecture terminée : %n artistes/personnes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking ThisDayInHistory (%n)</source>
        <translation>
            <numerusform>Vérification de &quot;Ce jour dans l&apos;histoire&quot; (%n)</numerusform>
            <numerusform>Vérification de &quot;Ce jour dans l&apos;histoire&quot; (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking ForthComingBirthdays (%n)</source>
        <translation>
            <numerusform>Vérification de &quot;Anniversaires à venir&quot; (%n)</numerusform>
            <numerusform>Vérification de &quot;Anniversaires à venir&quot; (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not save the forthcoming list &quot;%1&quot;: %2</source>
        <translation>La liste des anniversaires à venir &quot;%1&quot; n&apos;a pas pu être enregistrée : %2</translation>
    </message>
    <message>
        <source>Run stopped: %1</source>
        <translation>Exécution arrêtée : %1</translation>
    </message>
    <message>
        <source>Run stopped by an error</source>
        <translation>Exécution arrêtée par une erreur</translation>
    </message>
    <message>
        <source>Quiet operation finished</source>
        <translation>Mode silencieux terminé</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmAbout</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>ComputerName</source>
        <translation>Nom de l’ordinateur</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>OperatingSystem</source>
        <translation>Système d’exploitation</translation>
    </message>
    <message>
        <source>JetEngine</source>
        <translation>Moteur Jet</translation>
    </message>
    <message>
        <source>Current Database</source>
        <translation>Base de données actuelle</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Version %1 of %2</source>
        <translation>Version %1 du %2</translation>
    </message>
    <message>
        <source>Only for use with %1</source>
        <translation>Uniquement pour %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Program information</source>
        <translation>Informations sur le programme</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Connected to RunningInstance</source>
        <translation>Connecté à l’instance en cours</translation>
    </message>
    <message>
        <source>Connected to NewInstance</source>
        <translation>Connecté à une nouvelle instance</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmHTMLviewer</name>
    <message>
        <source>View as HTML</source>
        <translation>Afficher en HTML</translation>
    </message>
    <message>
        <source>View as Text</source>
        <translation>Afficher en texte</translation>
    </message>
    <message>
        <source>HTMLviewer</source>
        <translation>Visionneuse HTML</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Set program options</source>
        <translation>Régler les paramètres du programme</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print the page</source>
        <translation>Imprimer la page</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close the window.</source>
        <translation>Fermer la fenêtre.</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Problem printing %1</source>
        <translation>Problème d’impression de %1</translation>
    </message>
    <message>
        <source>Viewing: %1</source>
        <translation>Affichage : %1</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmMain</name>
    <message>
        <source>Press F1 for more help.</source>
        <translation>Appuyez sur F1 pour plus d’aide.</translation>
    </message>
    <message>
        <source>How the last run ended</source>
        <translation>Comment la dernière exécution s’est terminée</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Set program options</source>
        <translation>Régler les paramètres du programme</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print the result</source>
        <translation>Imprimer le résultat</translation>
    </message>
    <message>
        <source>Result files</source>
        <translation>Fichiers de résultats</translation>
    </message>
    <message>
        <source>View resultfiles.</source>
        <translation>Voir les fichiers de résultats.</translation>
    </message>
    <message>
        <source>Export calendar</source>
        <translation>Exporter le calendrier</translation>
    </message>
    <message>
        <source>Export calendar…</source>
        <translation>Exporter le calendrier…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Get help from QEL&apos;s web-site.</source>
        <translation>Obtenir de l’aide sur le site web de QEL.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>View various information about the program.</source>
        <translation>Voir diverses informations sur le programme.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Close the program.</source>
        <translation>Quitter le programme.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Update birthdates now!</source>
        <translation>Mettre à jour les anniversaires maintenant !</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Abort update of birthdates now!</source>
        <translation>Interrompre la mise à jour des anniversaires maintenant !</translation>
    </message>
    <message>
        <source>Waiting for start</source>
        <translation>En attente du démarrage</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Paramètres : %1</translation>
    </message>
    <message>
        <source>Choose the default database</source>
        <translation>Choisir la base de données par défaut</translation>
    </message>
    <message>
        <source>Database file (*.mdb)</source>
        <translation>Fichier de base de données (*.mdb)</translation>
    </message>
    <message>
        <source>Update check: %1</source>
        <translation>Recherche de mises à jour : %1</translation>
    </message>
    <message>
        <source>Processing!</source>
        <translation>Traitement en cours !</translation>
    </message>
    <message>
        <source>Error: run stopped: %1</source>
        <translation>Erreur : exécution arrêtée : %1</translation>
    </message>
    <message>
        <source>Run finished: %1 today, %2 forthcoming; %3</source>
        <translation>Exécution terminée : %1 aujourd’hui, %2 à venir ; %3</translation>
    </message>
    <message>
        <source>Index.xsl updated</source>
        <translation>Index.xsl mis à jour</translation>
    </message>
    <message>
        <source>Index.xsl left as it was</source>
        <translation>Index.xsl laissé tel quel</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>No web browser is set up on this desktop.</source>
        <translation>Aucun navigateur web n’est configuré sur ce bureau.</translation>
    </message>
    <message>
        <source>The manual that came with the program is shown instead (%1).</source>
        <translation>Le manuel fourni avec le programme est affiché à la place (%1).</translation>
    </message>
    <message>
        <source>The manual page tells how the program is used: man natalis</source>
        <translation>La page de manuel explique comment utiliser le programme : man natalis</translation>
    </message>
    <message>
        <source>%1 has not answered yet.</source>
        <translation>%1 n’a pas encore répondu.</translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n anniversaire</numerusform>
            <numerusform>%n anniversaires</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::TFrmProgramOptions</name>
    <message>
        <source>Options</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>This Day</source>
        <translation>Ce jour</translation>
    </message>
    <message>
        <source>Formed Filter</source>
        <translation>Filtre de formation</translation>
    </message>
    <message>
        <source>Forthcoming</source>
        <translation>À venir</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>WebUpdate</source>
        <translation>Mise à jour web</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Rétablir la valeur par défaut</translation>
    </message>
    <message>
        <source>Click to enable/disable heading.</source>
        <translation>Cliquer pour activer ou désactiver le titre.</translation>
    </message>
    <message>
        <source>The text in this box is the text that the replacement variable %1 is replaced by in the line layout.</source>
        <translation>Le texte de ce champ remplace la variable %1 dans la mise en forme de la ligne.</translation>
    </message>
    <message>
        <source>There are two ways to control whether to use born/died text or formed/disbanded text for an artist.

1) Use ArtistPersonType.Notes 
If the specified string (Group) can be found in ArtistPersonType.Notes, then the formed/disbanded line will be used. 

2) Use ArtistPersonType.BackgroundColor 
Assign a colour different from automatic (16777215) to designate formed/disbanded.
Try to use 16777214.</source>
        <translation>Il y a deux façons de choisir, pour un artiste, entre le texte né/mort et le texte formé/dissous.

1) Utiliser ArtistPersonType.Notes 
Si la chaîne indiquée (Group) figure dans ArtistPersonType.Notes, la ligne formé/dissous est utilisée. 

2) Utiliser ArtistPersonType.BackgroundColor 
Une couleur autre qu’automatique (16777215) désigne formé/dissous.
Essayez 16777214.</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Paramètres du programme</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Reset %1 to default</source>
        <translation>Rétablir %1 par défaut</translation>
    </message>
    <message>
        <source>Calendar file</source>
        <translation>Fichier de calendrier</translation>
    </message>
    <message>
        <source>iCalendar file (*.ics)</source>
        <translation>Fichier iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Default database</source>
        <translation>Base de données par défaut</translation>
    </message>
    <message>
        <source>Specify the database to be used, if %1 is not running when the program is started.</source>
        <translation>La base de données à utiliser si %1 n’est pas lancé au démarrage du programme.</translation>
    </message>
    <message>
        <source>Select default database</source>
        <translation>Choisir la base de données par défaut</translation>
    </message>
    <message>
        <source>Insertion Text</source>
        <translation>Texte d’insertion</translation>
    </message>
    <message>
        <source>Insertion Text is used to define the point in Index.xsl, where the birthdates are inserted.</source>
        <translation>Le texte d’insertion définit l’endroit d’Index.xsl où les anniversaires sont insérés.</translation>
    </message>
    <message>
        <source>The program searches for this line to determine where to begin inserting the code.</source>
        <translation>Le programme cherche cette ligne pour savoir où commencer à insérer le code.</translation>
    </message>
    <message>
        <source>This is the line, that ends the insertion area.</source>
        <translation>Cette ligne termine la zone d’insertion.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Specify the text to be showed in the main heading.</source>
        <translation>Le texte affiché dans le titre principal.</translation>
    </message>
    <message>
        <source>Show the heading</source>
        <translation>Afficher le titre</translation>
    </message>
    <message>
        <source>Other Options</source>
        <translation>Autres paramètres</translation>
    </message>
    <message>
        <source>Save ResultFile</source>
        <translation>Enregistrer le fichier de résultats</translation>
    </message>
    <message>
        <source>Save a htm-resultfile for later viewing.</source>
        <translation>Enregistrer un fichier de résultats HTM pour le consulter plus tard.</translation>
    </message>
    <message>
        <source>CSSfile</source>
        <translation>Fichier CSS</translation>
    </message>
    <message>
        <source>Specify the css file to be used.</source>
        <translation>Le fichier CSS à utiliser.</translation>
    </message>
    <message>
        <source>CSS file</source>
        <translation>Fichier CSS</translation>
    </message>
    <message>
        <source>Select default CSS-file</source>
        <translation>Choisir le fichier CSS par défaut</translation>
    </message>
    <message>
        <source>This Day in History</source>
        <translation>Ce jour dans l’histoire</translation>
    </message>
    <message>
        <source>Show This Day in History</source>
        <translation>Afficher « Ce jour dans l’histoire »</translation>
    </message>
    <message>
        <source>In tableformat?</source>
        <translation>Sous forme de tableau ?</translation>
    </message>
    <message>
        <source>Artist/Person line layout</source>
        <translation>Mise en forme de la ligne artiste/personne</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Naissance</translation>
    </message>
    <message>
        <source>Died</source>
        <translation>Décès</translation>
    </message>
    <message>
        <source>born/died</source>
        <translation>né/mort</translation>
    </message>
    <message>
        <source>Born/died</source>
        <translation>Né/mort</translation>
    </message>
    <message>
        <source>formed/disband.</source>
        <translation>formé/dissous</translation>
    </message>
    <message>
        <source>Formed/disbanded</source>
        <translation>Formé/dissous</translation>
    </message>
    <message>
        <source>Formed</source>
        <translation>Formation</translation>
    </message>
    <message>
        <source>Disbanded</source>
        <translation>Séparation</translation>
    </message>
    <message>
        <source>%1 word</source>
        <translation>Mot pour %1</translation>
    </message>
    <message>
        <source>%1 line layout</source>
        <translation>Mise en forme de la ligne %1</translation>
    </message>
    <message>
        <source>Match formed filter with ArtistPersonType.Notes</source>
        <translation>Comparer le filtre de formation à ArtistPersonType.Notes</translation>
    </message>
    <message>
        <source>Formed filter</source>
        <translation>Filtre de formation</translation>
    </message>
    <message>
        <source>Reset all Formed Filter options to default values.</source>
        <translation>Rétablir toutes les valeurs par défaut du filtre de formation.</translation>
    </message>
    <message>
        <source>Reset the formed filter</source>
        <translation>Rétablir le filtre de formation</translation>
    </message>
    <message>
        <source>Match formed filter with ArtistPersonType.BackgroundColor</source>
        <translation>Comparer le filtre de formation à ArtistPersonType.BackgroundColor</translation>
    </message>
    <message>
        <source>Use BackgroundColor</source>
        <translation>Utiliser BackgroundColor</translation>
    </message>
    <message>
        <source>Forthcoming Birthdays</source>
        <translation>Anniversaires à venir</translation>
    </message>
    <message>
        <source>Show Forthcoming Birthdays</source>
        <translation>Afficher les anniversaires à venir</translation>
    </message>
    <message>
        <source>days ahead (%1-%2)</source>
        <translation>jours à l’avance (%1–%2)</translation>
    </message>
    <message>
        <source>Desktop notification</source>
        <translation>Notification de bureau</translation>
    </message>
    <message>
        <source>After a run, tell who was born or died on this day and whose birthday comes in the next days; the same names once a day.</source>
        <translation>Après une exécution, signaler qui est né ou mort ce jour-là et dont l’anniversaire approche ; les mêmes noms une fois par jour.</translation>
    </message>
    <message>
        <source>Notify me of birthdays after a run</source>
        <translation>M’avertir des anniversaires après une exécution</translation>
    </message>
    <message>
        <source>Desktop notification after a run</source>
        <translation>Notification de bureau après une exécution</translation>
    </message>
    <message>
        <source>Days ahead the notification tells of</source>
        <translation>Jours annoncés à l’avance par la notification</translation>
    </message>
    <message>
        <source>How many days ahead the notification tells of birthdays; 0 for today only.</source>
        <translation>Combien de jours à l’avance la notification annonce les anniversaires ; 0 pour aujourd’hui seulement.</translation>
    </message>
    <message>
        <source>days ahead (0: today only)</source>
        <translation>jours à l’avance (0 : aujourd’hui seulement)</translation>
    </message>
    <message>
        <source>Every run writes the birthdays into this iCalendar file, for a calendar program subscribed to it; none when empty.</source>
        <translation>Chaque exécution écrit les anniversaires dans ce fichier iCalendar, pour un agenda qui y est abonné ; aucun si vide.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Calendar file every run rewrites</source>
        <translation>Fichier de calendrier réécrit à chaque exécution</translation>
    </message>
    <message>
        <source>Choose the calendar file</source>
        <translation>Choisir le fichier de calendrier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Reminder days before each birthday</source>
        <translation>Jours de rappel avant chaque anniversaire</translation>
    </message>
    <message>
        <source>How many days before each birthday the calendar program reminds you of it; 0 for no reminder.</source>
        <translation>Combien de jours avant chaque anniversaire l’agenda vous le rappelle ; 0 pour aucun rappel.</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>days before each birthday (0: none)</source>
        <translation>jours avant chaque anniversaire (0 : aucun)</translation>
    </message>
    <message>
        <source>Forthcoming line layout</source>
        <translation>Mise en forme de la ligne à venir</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Titres</translation>
    </message>
    <message>
        <source>This day in history</source>
        <translation>Ce jour dans l’histoire</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>No A/P&apos;s on this day</source>
        <translation>Aucun A/P ce jour</translation>
    </message>
    <message>
        <source>No records found</source>
        <translation>Aucun enregistrement trouvé</translation>
    </message>
    <message>
        <source>ForthComing Headings</source>
        <translation>En-têtes des anniversaires à venir</translation>
    </message>
    <message>
        <source>BirthDay</source>
        <translation>Anniversaire</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Âge</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Program Log (for debugging)</source>
        <translation>Journal du programme (pour le débogage)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Activé/désactivé</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>Voir le journal</translation>
    </message>
    <message>
        <source>Delete log</source>
        <translation>Supprimer le journal</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Fichier journal</translation>
    </message>
    <message>
        <source>Automatic check</source>
        <translation>Vérification automatique</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Every # days</source>
        <translation>Tous les # jours</translation>
    </message>
    <message>
        <source>Don&apos;t tell me if no update is available</source>
        <translation>Ne rien dire s’il n’y a pas de mise à jour</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>%1 was installed with your system&apos;s package manager, which also brings its updates.</source>
        <translation>%1 a été installé avec le gestionnaire de paquets de votre système, qui apporte aussi ses mises à jour.</translation>
    </message>
    <message>
        <source>Manual check</source>
        <translation>Vérification manuelle</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>View releasenotes</source>
        <translation>Voir les notes de version</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Vérifier maintenant</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Annuler les modifications</translation>
    </message>
    <message>
        <source>Check for updates (%1)</source>
        <translation>Rechercher des mises à jour (%1)</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmUpdateInfo</name>
    <message>
        <source>Release Notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Loading the release notes from %1 …</source>
        <translation>Chargement des notes de version depuis %1…</translation>
    </message>
    <message>
        <source>Release notes from %1</source>
        <translation>Notes de version de %1</translation>
    </message>
    <message>
        <source>The release notes could not be fetched.</source>
        <translation>Les notes de version n’ont pas pu être récupérées.</translation>
    </message>
    <message>
        <source>The release notes cannot be shown.</source>
        <translation>Les notes de version ne peuvent pas être affichées.</translation>
    </message>
    <message>
        <source>You can read them in your browser:</source>
        <translation>Vous pouvez les lire dans votre navigateur :</translation>
    </message>
</context>
<context>
    <name>natalis::TemplateReader</name>
    <message numerus="yes">
        <source>line(s) %1</source>
        <translation>
            <numerusform>ligne %1</numerusform>
            <numerusform>lignes %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 et %n autre</numerusform>
            <numerusform>%1 et %n autres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; is UTF-8 but %n byte(s) are no UTF-8 (%2): read as Windows-1252 characters, the rest as UTF-8</source>
        <translation>
            <numerusform>&quot;%1&quot; est en UTF-8 mais %n octet n&apos;est pas en UTF-8 (%2) : lu comme caractère Windows-1252, le reste en UTF-8</numerusform>
            <numerusform>&quot;%1&quot; est en UTF-8 mais %n octets ne sont pas en UTF-8 (%2) : lus comme caractères Windows-1252, le reste en UTF-8</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::TfrmHTMLviewerOptions</name>
    <message>
        <source>Smallest</source>
        <translation>Très petite</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Petite</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>Largest</source>
        <translation>Très grande</translation>
    </message>
    <message>
        <source>HTMLviewer Options</source>
        <translation>Paramètres de la visionneuse HTML</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Normal Text</source>
        <translation>Texte normal</translation>
    </message>
    <message>
        <source>Preformatted Text</source>
        <translation>Texte préformaté</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Active hyperlink</source>
        <translation>Lien actif</translation>
    </message>
    <message>
        <source>Default window size</source>
        <translation>Taille de fenêtre par défaut</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Annuler les modifications</translation>
    </message>
</context>
<context>
    <name>natalis::TfrmViewResultFiles</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date/heure</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Current ResultFiles</source>
        <translation>Fichiers de résultats actuels</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Show the resultfile</source>
        <translation>Afficher le fichier de résultats</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Rename the resultfile</source>
        <translation>Renommer le fichier de résultats</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete the resultfile</source>
        <translation>Supprimer le fichier de résultats</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close the window.</source>
        <translation>Fermer la fenêtre.</translation>
    </message>
    <message>
        <source>DblClick to view resultfile.</source>
        <translation>Double-cliquer pour voir le fichier de résultats.</translation>
    </message>
    <message>
        <source>Result files</source>
        <translation>Fichiers de résultats</translation>
    </message>
    <message>
        <source>%1 resultfiles</source>
        <translation>%1 fichiers de résultats</translation>
    </message>
</context>
<context>
    <name>natalis::ViewerBrowser</name>
    <message>
        <source>HTMLviewer</source>
        <translation>Visionneuse HTML</translation>
    </message>
</context>
<context>
    <name>natalis::ViewerLook</name>
    <message>
        <source>More buttons</source>
        <translation>Autres boutons</translation>
    </message>
</context>
</TS>
