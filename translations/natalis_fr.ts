<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
        <translation>Aussi les jours de décès et de séparation</translation>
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
    <name>natalis::MessageDialogWindow</name>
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
        <source>Close</source>
        <translation>Fermer</translation>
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
        <source>Warning</source>
        <translation>Avertissement</translation>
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
        <source>1 birthday</source>
        <translation>1 anniversaire</translation>
    </message>
    <message>
        <source>%1 birthdays</source>
        <translation>%1 anniversaires</translation>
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
        <translation>Il y a deux façons de choisir, pour un artiste, entre le texte né/décédé et le texte formé/séparé.

1) Utiliser ArtistPersonType.Notes 
Si la chaîne indiquée (Group) figure dans ArtistPersonType.Notes, la ligne formé/séparé est utilisée. 

2) Utiliser ArtistPersonType.BackgroundColor 
Une couleur autre qu’automatique (16777215) désigne formé/séparé.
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
        <translation>né/décédé</translation>
    </message>
    <message>
        <source>Born/died</source>
        <translation>Né/décédé</translation>
    </message>
    <message>
        <source>formed/disband.</source>
        <translation>formé/séparé</translation>
    </message>
    <message>
        <source>Formed/disbanded</source>
        <translation>Formé/séparé</translation>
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
