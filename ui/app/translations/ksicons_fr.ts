<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CableChooser</name>
    <message>
        <source>TI-89 or TI-89 Titanium</source>
        <translation>TI-89 ou TI-89 Titanium</translation>
    </message>
    <message>
        <source>TI-92 Plus</source>
        <translation>TI-92 Plus</translation>
    </message>
    <message>
        <source>Voyage 200</source>
        <translation>Voyage 200</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Câble</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;Cable:</source>
        <translation>&amp;Câble :</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port :</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculatrice</translation>
    </message>
    <message>
        <source>Calculato&amp;r:</source>
        <translation>Calculat&amp;rice :</translation>
    </message>
    <message>
        <source>The cable tells which calculator it reaches.</source>
        <translation>Le câble indique la calculatrice qu’il atteint.</translation>
    </message>
    <message>
        <source>First USB cable found</source>
        <translation>Premier câble USB trouvé</translation>
    </message>
    <message>
        <source>SilverLink (USB)</source>
        <translation>SilverLink (USB)</translation>
    </message>
    <message>
        <source>DirectLink (USB)</source>
        <translation>DirectLink (USB)</translation>
    </message>
    <message>
        <source>GrayLink (serial)</source>
        <translation>GrayLink (série)</translation>
    </message>
    <message>
        <source>BlackLink (serial)</source>
        <translation>BlackLink (série)</translation>
    </message>
    <message>
        <source>TiEmu (emulator)</source>
        <translation>TiEmu (émulateur)</translation>
    </message>
</context>
<context>
    <name>CalculatorActions</name>
    <message>
        <source>&amp;Receive from calculator…</source>
        <translation>&amp;Recevoir de la calculatrice…</translation>
    </message>
    <message>
        <source>&amp;Send to calculator…</source>
        <translation>&amp;Envoyer à la calculatrice…</translation>
    </message>
    <message>
        <source>&amp;Icons for the calculator&apos;s programs…</source>
        <translation>&amp;Icônes pour les programmes de la calculatrice…</translation>
    </message>
    <message>
        <source>&amp;Cable and port…</source>
        <translation>&amp;Câble et port…</translation>
    </message>
    <message>
        <source>Cable and port</source>
        <translation>Câble et port</translation>
    </message>
</context>
<context>
    <name>DatabaseFileActions</name>
    <message>
        <source>TI data (*.89y;*,9xy)|*.89y;*.9xy;*.v2y|</source>
        <translation>Données TI (*.89y;*.9xy;*.v2y)|*.89y;*.9xy;*.v2y|</translation>
    </message>
</context>
<context>
    <name>EditorPage</name>
    <message>
        <source>Add Icon:</source>
        <translation>Ajouter une icône :</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Chemin :</translation>
    </message>
    <message>
        <source>&amp;Name (8 max):</source>
        <translation>&amp;Nom (8 max) :</translation>
    </message>
    <message>
        <source>Comment (32):</source>
        <translation>Note (32) :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>&amp;Draw</source>
        <translation>De&amp;ssiner</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Dessiner</translation>
    </message>
    <message>
        <source>Draw the icon pixel by pixel</source>
        <translation>Dessiner l&apos;icône pixel par pixel</translation>
    </message>
    <message>
        <source>Note on the picture</source>
        <translation>Remarque sur l&apos;image</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|</source>
        <translation>Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|</translation>
    </message>
    <message>
        <source>Icon editor</source>
        <translation>Éditeur d&apos;icône</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Choose a picture of 22 x 22 pixels with Browse (any other is made into one) or draw it with Draw; only its pure black pixels reach the calculator. Click or press Space to magnify.</source>
        <translation>Choisissez une image de 22 x 22 pixels avec Parcourir (toute autre est convertie) ou dessinez-la avec Dessiner ; seuls ses pixels noirs purs arrivent sur la calculatrice. Cliquez ou appuyez sur Espace pour agrandir.</translation>
    </message>
    <message>
        <source>new</source>
        <comment>the name of a new icon, 8 calculator characters at most</comment>
        <translation>nouveau</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>the comment of a new icon</comment>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>Save &amp;picture as…</source>
        <translation>Enregistrer l’&amp;image sous…</translation>
    </message>
    <message>
        <source>Save the icon as a picture of 22 x 22 pixels</source>
        <translation>Enregistrer l’icône comme image de 22 x 22 pixels</translation>
    </message>
    <message>
        <source>BMP picture (*.bmp)|*.bmp|PNG picture (*.png)|*.png</source>
        <translation>Image BMP (*.bmp)|*.bmp|Image PNG (*.png)|*.png</translation>
    </message>
    <message>
        <source>Save picture as</source>
        <translation>Enregistrer l’image sous</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1: %2</source>
        <translation>L’image n’a pas pu être enregistrée sous %1 : %2</translation>
    </message>
    <message>
        <source>(the icon&apos;s own picture)</source>
        <translation>(image propre de l’icône)</translation>
    </message>
    <message>
        <source>(drawn with Draw)</source>
        <translation>(dessinée avec Dessiner)</translation>
    </message>
</context>
<context>
    <name>EntryModel</name>
    <message>
        <source>Icon %1</source>
        <translation>Icône %1</translation>
    </message>
</context>
<context>
    <name>ExplorerEdits</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>The icons cannot be pasted: %1 cannot be written in %2 (%3).</source>
        <translation>Les icônes ne peuvent pas être collées : %1 ne peut pas être écrit dans %2 (%3).</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Sort by comment</source>
        <translation>Trier par commentaire</translation>
    </message>
    <message>
        <source>Sort by name, Z to A</source>
        <translation>Trier par nom, de Z à A</translation>
    </message>
    <message>
        <source>Sort by comment, Z to A</source>
        <translation>Trier par commentaire, de Z à A</translation>
    </message>
    <message numerus="yes">
        <source>%n of these pictures are in %1 already:
%2
Replace them?</source>
        <translation>
            <numerusform>%n de ces images est déjà dans %1 :
%2
La remplacer ?</numerusform>
            <numerusform>%n de ces images sont déjà dans %1 :
%2
Les remplacer ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 cannot be written: %2
%n picture(s) were written before it.</source>
        <translation>
            <numerusform>%1 ne peut pas être écrit : %2
%n image a été écrite avant.</numerusform>
            <numerusform>%1 ne peut pas être écrit : %2
%n images ont été écrites avant.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExplorerPage</name>
    <message>
        <source>Icon  Explorer:</source>
        <translation>Explorateur d&apos;icônes :</translation>
    </message>
    <message>
        <source>&amp;Index:</source>
        <translation>&amp;Index :</translation>
    </message>
    <message>
        <source>&amp;Name (8 max):</source>
        <translation>&amp;Nom (8 max) :</translation>
    </message>
    <message>
        <source>Comment (32):</source>
        <translation>Note (32) :</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Trier</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>T&amp;erminé</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Icon explorer</source>
        <translation>Explorateur d&apos;icônes</translation>
    </message>
    <message>
        <source>&amp;All icons:</source>
        <translation>T&amp;outes les icônes :</translation>
    </message>
    <message>
        <source>Filter: name or comment contains</source>
        <translation>Filtre : le nom ou le commentaire contient</translation>
    </message>
    <message>
        <source>Filter the icons</source>
        <translation>Filtrer les icônes</translation>
    </message>
    <message>
        <source>Select a&amp;ll icons</source>
        <translation>Sé&amp;lectionner toutes les icônes</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Copi&amp;er</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Dupl&amp;icate</source>
        <translation>Dupl&amp;iquer</translation>
    </message>
    <message>
        <source>Delete the picked icons</source>
        <translation>Supprimer les icônes choisies</translation>
    </message>
    <message>
        <source>Sort by comme&amp;nt</source>
        <translation>Trier par comme&amp;ntaire</translation>
    </message>
    <message>
        <source>Sort by name, &amp;Z to A</source>
        <translation>Trier par nom, de &amp;Z à A</translation>
    </message>
    <message>
        <source>Sort by c&amp;omment, Z to A</source>
        <translation>Trier par c&amp;ommentaire, de Z à A</translation>
    </message>
    <message>
        <source>&amp;Export pictures…</source>
        <translation>&amp;Exporter les images…</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help: %1</source>
        <translation>Aide : %1</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>À &amp;propos de l&apos;%1</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%3 %1&lt;/h3&gt;&lt;p&gt;Builds icon databases for Kestrane on the TI-89, TI-92 Plus and Voyage 200.&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later), without any warranty.&lt;/p&gt;&lt;p&gt;Made with Qt %2 and TiLP&apos;s libraries libtifiles2, libticalcs2, libticables2 and libticonv.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%3 %1&lt;/h3&gt;&lt;p&gt;Construit des bases de données d&apos;icônes pour Kestrane sur TI-89, TI-92 Plus et Voyage 200.&lt;/p&gt;&lt;p&gt;Logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure (GPL-3.0-or-later), sans aucune garantie.&lt;/p&gt;&lt;p&gt;Réalisé avec Qt %2 et les bibliothèques de TiLP libtifiles2, libticalcs2, libticables2 et libticonv.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de l&apos;%1</translation>
    </message>
</context>
<context>
    <name>IconCanvasWidget</name>
    <message>
        <source>Click or press Space to magnify</source>
        <translation>Cliquez ou appuyez sur Espace pour agrandir</translation>
    </message>
    <message>
        <source>Icon picture, 22 x 22</source>
        <translation>Image de l&apos;icône, 22 x 22</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>IconMakerDialog</name>
    <message>
        <source>Make an icon of a picture</source>
        <translation>Faire une icône d&apos;une image</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Icon as the calculator shows it</source>
        <translation>L&apos;icône telle que l&apos;affiche la calculatrice</translation>
    </message>
    <message>
        <source>Framing</source>
        <translation>Cadrage</translation>
    </message>
    <message>
        <source>Fit: the whole picture</source>
        <translation>Ajuster : l&apos;image entière</translation>
    </message>
    <message>
        <source>Fill: cover, crop the overflow</source>
        <translation>Remplir : couvrir, rogner le surplus</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatique</translation>
    </message>
    <message>
        <source>Automatic threshold</source>
        <translation>Seuil automatique</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Threshold value</source>
        <translation>Valeur du seuil</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Tramage</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Floyd-Steinberg</source>
        <translation>Floyd-Steinberg</translation>
    </message>
    <message>
        <source>Atkinson</source>
        <translation>Atkinson</translation>
    </message>
    <message>
        <source>Ordered (4 x 4 Bayer)</source>
        <translation>Ordonné (Bayer 4 x 4)</translation>
    </message>
    <message>
        <source>&amp;Invert</source>
        <translation>&amp;Inverser</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Framing:</source>
        <translation>&amp;Cadrage :</translation>
    </message>
    <message>
        <source>&amp;Threshold:</source>
        <translation>&amp;Seuil :</translation>
    </message>
    <message>
        <source>&amp;Dithering:</source>
        <translation>&amp;Tramage :</translation>
    </message>
    <message>
        <source>Icon, as the calculator shows it</source>
        <translation>L&apos;icône, telle que l&apos;affiche la calculatrice</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 pixels</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Line art</source>
        <translation>Dessin au trait</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Inversé</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Candidate %1: %2</source>
        <translation>Proposition %1 : %2</translation>
    </message>
    <message>
        <source>As is: 22 x 22 of its own pixels</source>
        <translation>Tel quel : 22 x 22 de ses propres pixels</translation>
    </message>
    <message>
        <source>Drag the frame on the picture to move it, turn the wheel to zoom.</source>
        <translation>Faites glisser le cadre sur l&apos;image pour le déplacer, tournez la molette pour zoomer.</translation>
    </message>
    <message>
        <source>As is: which 22 x 22</source>
        <translation>Tel quel : quels 22 x 22</translation>
    </message>
    <message>
        <source>Top-left, as the calculator takes it</source>
        <translation>En haut à gauche, comme la calculatrice</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Photo: the mean grey of each pixel</source>
        <translation>Photo : le gris moyen de chaque pixel</translation>
    </message>
    <message>
        <source>Line art: thin lines kept</source>
        <translation>Dessin au trait : les traits fins gardés</translation>
    </message>
    <message>
        <source>&amp;Reading:</source>
        <translation>&amp;Lecture :</translation>
    </message>
    <message>
        <source>Start from a reading (keys 1 to %1):</source>
        <translation>Partir d&apos;une lecture (touches 1 à %1) :</translation>
    </message>
    <message>
        <source>T&amp;one:</source>
        <translation>T&amp;on :</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Tone value</source>
        <translation>Valeur du ton</translation>
    </message>
    <message>
        <source>Automatic tone</source>
        <translation>Ton automatique</translation>
    </message>
    <message>
        <source>Error diffusion keeps the picture&apos;s grey whatever a threshold: this moves the grey instead. 128 leaves the picture as it is, right darkens, left lightens.</source>
        <translation>La diffusion d&apos;erreur garde le gris de l&apos;image quel que soit le seuil : ce réglage déplace le gris lui-même. 128 laisse l&apos;image telle quelle, à droite elle fonce, à gauche elle s&apos;éclaircit.</translation>
    </message>
    <message>
        <source>Line &amp;weight:</source>
        <translation>É&amp;paisseur des traits :</translation>
    </message>
    <message>
        <source>Line weight</source>
        <translation>Épaisseur des traits</translation>
    </message>
    <message>
        <source>Line weight value</source>
        <translation>Valeur de l&apos;épaisseur des traits</translation>
    </message>
    <message>
        <source>Automatic line weight</source>
        <translation>Épaisseur des traits automatique</translation>
    </message>
    <message>
        <source>128 keeps the lines as read; right makes them bolder, left finer.</source>
        <translation>128 garde les traits tels que lus ; à droite plus épais, à gauche plus fins.</translation>
    </message>
    <message>
        <source>Line art draws each line pixel by pixel: no dithering applies.</source>
        <translation>Le dessin au trait trace chaque trait pixel par pixel : aucun tramage ne s&apos;applique.</translation>
    </message>
    <message>
        <source>each pixel black below the automatic threshold</source>
        <translation>chaque pixel noir sous le seuil automatique</translation>
    </message>
    <message>
        <source>thin lines kept, however much the picture shrinks</source>
        <translation>traits fins gardés, quelle que soit la réduction</translation>
    </message>
    <message>
        <source>the photo reading, light and dark swapped</source>
        <translation>la lecture photo, clair et foncé échangés</translation>
    </message>
    <message>
        <source>Fine dither</source>
        <translation>Trame fine</translation>
    </message>
    <message>
        <source>greys as dots (Floyd-Steinberg)</source>
        <translation>les gris en points (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Bold dither</source>
        <translation>Trame franche</translation>
    </message>
    <message>
        <source>greys as dots, light and dark parts kept plain (Atkinson)</source>
        <translation>les gris en points, les parties claires et foncées laissées unies (Atkinson)</translation>
    </message>
    <message>
        <source>%1: %2. Press %3 to start from this reading.</source>
        <translation>%1 : %2. Appuyez sur %3 pour partir de cette lecture.</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Pivoter à gauche</translation>
    </message>
    <message>
        <source>Turns the picture a quarter turn anticlockwise.</source>
        <translation>Tourne l&apos;image d&apos;un quart de tour vers la gauche.</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Pivoter à droite</translation>
    </message>
    <message>
        <source>Turns the picture a quarter turn clockwise.</source>
        <translation>Tourne l&apos;image d&apos;un quart de tour vers la droite.</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>Swaps the picture&apos;s left and right.</source>
        <translation>Échange la gauche et la droite de l&apos;image.</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Swaps the picture&apos;s top and bottom.</source>
        <translation>Échange le haut et le bas de l&apos;image.</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>Valeur de %1</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Open i&amp;n Draw</source>
        <translation>Ouvrir dans &amp;Dessiner</translation>
    </message>
    <message>
        <source>Open in Draw</source>
        <translation>Ouvrir dans Dessiner</translation>
    </message>
    <message>
        <source>Goes on to the pixel editor with the icon as it is now.</source>
        <translation>Passe à l&apos;éditeur de pixels avec l&apos;icône telle qu&apos;elle est.</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientation :</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>Lu&amp;minosité :</translation>
    </message>
    <message>
        <source>&amp;Contrast:</source>
        <translation>Co&amp;ntraste :</translation>
    </message>
</context>
<context>
    <name>IconSheetActions</name>
    <message>
        <source>&amp;Export sheet…</source>
        <translation>&amp;Exporter une planche…</translation>
    </message>
    <message>
        <source>Add from s&amp;heet…</source>
        <translation>Ajouter depuis une &amp;planche…</translation>
    </message>
    <message>
        <source>Add from sheet</source>
        <translation>Ajouter depuis une planche</translation>
    </message>
</context>
<context>
    <name>IconSheets</name>
    <message>
        <source>There are no icons to put on a sheet.</source>
        <translation>Il n&apos;y a aucune icône à mettre sur une planche.</translation>
    </message>
    <message>
        <source>PNG picture (*.png)|*.png|</source>
        <translation>Image PNG (*.png)|*.png|</translation>
    </message>
    <message>
        <source>Export sheet</source>
        <translation>Exporter une planche</translation>
    </message>
    <message numerus="yes">
        <source>A sheet of %n icons at this size would be too large to read back; choose a smaller size.</source>
        <translation>
            <numerusform>Une planche d&apos;%n icône à cette taille serait trop grande pour être relue ; choisissez une taille plus petite.</numerusform>
            <numerusform>Une planche de %n icônes à cette taille serait trop grande pour être relue ; choisissez une taille plus petite.</numerusform>
        </translation>
    </message>
    <message>
        <source>The sheet could not be written to %1.</source>
        <translation>La planche n&apos;a pas pu être écrite dans %1.</translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|</source>
        <translation>Tous les fichiers (*.*)|*.*|</translation>
    </message>
    <message>
        <source>No grid of 22 x 22 icons was found on %1.</source>
        <translation>Aucune grille d&apos;icônes de 22 x 22 n&apos;a été trouvée sur %1.</translation>
    </message>
    <message>
        <source>The icons of the sheet could not be saved in %1.</source>
        <translation>Les icônes de la planche n&apos;ont pas pu être enregistrées dans %1.</translation>
    </message>
</context>
<context>
    <name>IconStudio</name>
    <message>
        <source>Only the pure black pixels of the top-left 22 x 22 reach the calculator.</source>
        <translation>Seuls les pixels noirs purs des 22 x 22 en haut à gauche arrivent sur la calculatrice.</translation>
    </message>
</context>
<context>
    <name>LinkFailureView</name>
    <message>
        <source>a TI-89</source>
        <translation>une TI-89</translation>
    </message>
    <message>
        <source>a TI-92 Plus</source>
        <translation>une TI-92 Plus</translation>
    </message>
    <message>
        <source>a Voyage 200</source>
        <translation>une Voyage 200</translation>
    </message>
    <message>
        <source>a TI-92 Plus or a Voyage 200</source>
        <translation>une TI-92 Plus ou une Voyage 200</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Details of the failure</source>
        <translation>Détails de l’échec</translation>
    </message>
    <message>
        <source>no calculator answers (is it on, at its home screen, and the cable plugged in at both ends?).</source>
        <translation>aucune calculatrice ne répond (est-elle allumée, sur son écran d’accueil, et le câble branché aux deux bouts ?).</translation>
    </message>
    <message>
        <source>the cable is missing or busy (plugged in? used by another program?).</source>
        <translation>le câble est absent ou occupé (branché ? utilisé par un autre programme ?).</translation>
    </message>
    <message>
        <source>the calculator stopped answering during the transfer; nothing was written.</source>
        <translation>la calculatrice a cessé de répondre pendant le transfert ; rien n’a été écrit.</translation>
    </message>
    <message>
        <source>the calculator has no variable %1.</source>
        <translation>la calculatrice n’a pas de variable %1.</translation>
    </message>
    <message>
        <source>the calculator refused the variable (its memory may be full, or the variable is archived or locked).</source>
        <translation>la calculatrice a refusé la variable (sa mémoire est peut-être pleine, ou la variable est archivée ou verrouillée).</translation>
    </message>
    <message>
        <source>the calculator is %1, not %2 as chosen; nothing was written.</source>
        <translation>la calculatrice est %1, et non %2 comme choisi ; rien n’a été écrit.</translation>
    </message>
    <message>
        <source>the calculator is not %1 as chosen; nothing was written.</source>
        <translation>la calculatrice n’est pas %1 comme choisi ; rien n’a été écrit.</translation>
    </message>
    <message>
        <source>%1 is not an icon database; nothing was written.</source>
        <translation>%1 n’est pas une base de données d’icônes ; rien n’a été écrit.</translation>
    </message>
    <message>
        <source>cancelled.</source>
        <translation>annulé.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Database Wizard for Kestrane</source>
        <translation>Assistant de base de données Kestrane</translation>
    </message>
    <message>
        <source>Another Database Wizard (process %1)</source>
        <translation>Un autre assistant de base de données (processus %1)</translation>
    </message>
    <message>
        <source>Another Database Wizard</source>
        <translation>Un autre assistant de base de données</translation>
    </message>
    <message>
        <source>%1 is working in %2: it holds %3.</source>
        <translation>%1 travaille dans %2 : il détient %3.</translation>
    </message>
    <message>
        <source>Close it first, or work in another folder.</source>
        <translation>Fermez-le d&apos;abord, ou travaillez dans un autre dossier.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2 (its lock %3 cannot be made).</source>
        <translation>Impossible d&apos;écrire dans le dossier %1 : %2 (son verrou %3 ne peut pas être créé).</translation>
    </message>
    <message>
        <source>Free some space there, or work in another folder.</source>
        <translation>Libérez de la place, ou travaillez dans un autre dossier.</translation>
    </message>
    <message>
        <source>The icons now take %1 bytes; one calculator file holds at most %2.
&quot;Create!&quot; will refuse the database until some icons are deleted.</source>
        <translation>Les icônes occupent maintenant %1 octets ; un fichier de calculatrice en contient au plus %2.
« Créer ! » refusera la base tant que des icônes n&apos;auront pas été supprimées.</translation>
    </message>
    <message>
        <source>The database holds %1 icons, as many as it can.</source>
        <translation>La base contient %1 icônes, le maximum possible.</translation>
    </message>
    <message>
        <source>These files are no pictures that can be read, and were not added:
</source>
        <translation>Ces fichiers ne sont pas des images lisibles et n&apos;ont pas été ajoutés :
</translation>
    </message>
    <message>
        <source>is not a picture that can be read.</source>
        <translation>n&apos;est pas une image lisible.</translation>
    </message>
    <message>
        <source>Please choose an icon</source>
        <translation>Veuillez choisir une icône</translation>
    </message>
    <message>
        <source>Unable to create database.</source>
        <translation>Impossible de créer la base de données.</translation>
    </message>
    <message>
        <source>Empty database</source>
        <translation>Base de données vide</translation>
    </message>
    <message>
        <source> already exists.</source>
        <translation> existe déjà.</translation>
    </message>
    <message>
        <source>Overwrite existing file?</source>
        <translation>Remplacer le fichier existant ?</translation>
    </message>
    <message>
        <source>Database created in </source>
        <translation>Base de données créée dans </translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Terminé !</translation>
    </message>
    <message>
        <source>Send to calculator…</source>
        <translation>Envoyer à la calculatrice…</translation>
    </message>
    <message>
        <source>holds %1 icons: with them the database would have more than %2.</source>
        <translation>contient %1 icônes : avec elles, la base en aurait plus de %2.</translation>
    </message>
    <message>
        <source>No icon of %1 was added.</source>
        <translation>Aucune icône de %1 n&apos;a été ajoutée.</translation>
    </message>
    <message>
        <source>It was taken off the list of recent databases.</source>
        <translation>Elle a été retirée de la liste des bases récentes.</translation>
    </message>
    <message>
        <source>Builds and edits icon databases for Kestrane, the desktop shell of the TI-89, TI-92 Plus and Voyage 200.</source>
        <translation>Construit et modifie des bases de données d&apos;icônes pour Kestrane, le bureau des TI-89, TI-92 Plus et Voyage 200.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Writes the databases in &lt;dir&gt;, created when missing, and keeps the scratch files in &lt;dir&gt;/%2. Without it: beside the program in its build folder, else &quot;%1&quot; in the documents folder.</source>
        <translation>Écrit les bases dans &lt;dir&gt;, créé s&apos;il manque, et garde les fichiers temporaires dans &lt;dir&gt;/%2. Sans cette option : à côté du programme dans son dossier de compilation, sinon « %1 » dans le dossier de documents.</translation>
    </message>
    <message>
        <source>A database (.89y, .9xy or .v2y) to open.</source>
        <translation>Une base de données (.89y, .9xy ou .v2y) à ouvrir.</translation>
    </message>
    <message>
        <source>one file at most</source>
        <translation>un seul fichier au plus</translation>
    </message>
    <message>
        <source>the --folder name is not valid UTF-8; rename the folder or choose another one</source>
        <translation>le nom donné à --folder n&apos;est pas de l&apos;UTF-8 valide ; renommez le dossier ou choisissez-en un autre</translation>
    </message>
    <message>
        <source>The drawing has changes. Use it for the icon, or discard them?</source>
        <translation>Le dessin a des modifications. L&apos;utiliser pour l&apos;icône, ou les abandonner ?</translation>
    </message>
    <message>
        <source>&amp;Use the drawing</source>
        <translation>&amp;Utiliser le dessin</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>&amp;Keep drawing</source>
        <translation>&amp;Continuer à dessiner</translation>
    </message>
    <message>
        <source>cannot be read.</source>
        <translation>ne peut pas être lu.</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>is too large for a picture.</source>
        <translation>est trop volumineux pour une image.</translation>
    </message>
    <message>
        <source>has too many pixels to be decoded.</source>
        <translation>a trop de pixels pour être décodé.</translation>
    </message>
    <message>
        <source>The icon could not be written in %1: every name for it is taken.</source>
        <translation>L&apos;icône n&apos;a pas pu être écrite dans %1 : tous les noms possibles sont pris.</translation>
    </message>
    <message>
        <source>The icon could not be written in %1.</source>
        <translation>L&apos;icône n&apos;a pas pu être écrite dans %1.</translation>
    </message>
    <message>
        <source>With %1 more icons the database would have more than %2; no icon was added.</source>
        <translation>Avec %1 icônes de plus, la base en aurait plus de %2 ; aucune icône n&apos;a été ajoutée.</translation>
    </message>
    <message>
        <source>With %1 more icons the icons would take %2 bytes; one calculator file holds at most %3. No icon was added.</source>
        <translation>Avec %1 icônes de plus, les icônes occuperaient %2 octets ; un fichier de calculatrice en contient au plus %3. Aucune icône n&apos;a été ajoutée.</translation>
    </message>
    <message>
        <source>No icon was added.</source>
        <translation>Aucune icône n&apos;a été ajoutée.</translation>
    </message>
    <message>
        <source>The database has changes that &quot;Create!&quot; has not written yet.</source>
        <translation>La base a des modifications que « Créer ! » n&apos;a pas encore écrites.</translation>
    </message>
    <message>
        <source>&amp;Create! and close</source>
        <translation>&amp;Créer ! et fermer</translation>
    </message>
    <message>
        <source>Close &amp;without creating</source>
        <translation>Fermer &amp;sans créer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The last run in this folder ended before &quot;Create!&quot; wrote its changes to the database &quot;%1&quot; (one icon).</source>
        <translation>La dernière session dans ce dossier s&apos;est terminée avant que « Créer ! » n&apos;écrive ses modifications de la base « %1 » (une icône).</translation>
    </message>
    <message>
        <source>The last run in this folder ended before &quot;Create!&quot; wrote its changes to the database &quot;%1&quot; (%2 icons).</source>
        <translation>La dernière session dans ce dossier s&apos;est terminée avant que « Créer ! » n&apos;écrive ses modifications de la base « %1 » (%2 icônes).</translation>
    </message>
    <message>
        <source>Restore that database as it was, or discard the changes?</source>
        <translation>Restaurer cette base telle qu&apos;elle était, ou abandonner les modifications ?</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>The copy of the database the last run left, %1, cannot be read: %2. It was removed.</source>
        <translation>La copie de la base laissée par la dernière session, %1, ne peut pas être lue : %2. Elle a été supprimée.</translation>
    </message>
    <message>
        <source>The copy that keeps the changes safe until &quot;Create!&quot; cannot be written to %1: %2.
A crash now would lose them; free some space there.</source>
        <translation>La copie qui garde les modifications jusqu&apos;à « Créer ! » ne peut pas être écrite dans %1 : %2.
Un plantage maintenant les perdrait ; libérez de la place à cet endroit.</translation>
    </message>
    <message>
        <source>%1 is a TI-89 file: the database is a TI-89 one now.</source>
        <translation>%1 est un fichier TI-89 : la base est désormais une base TI-89.</translation>
    </message>
    <message numerus="yes">
        <source>%1. %2: &quot;%3&quot; (%n characters)</source>
        <translation>
            <numerusform>%1. %2 : « %3 » (%n caractère)</numerusform>
            <numerusform>%1. %2 : « %3 » (%n caractères)</numerusform>
        </translation>
    </message>
    <message>
        <source>A %1 comment holds %2 characters; these are longer:</source>
        <translation>Un commentaire de %1 contient %2 caractères ; ceux-ci sont plus longs :</translation>
    </message>
    <message>
        <source>Shorten them to %1 characters? (No goes back.)</source>
        <translation>Les raccourcir à %1 caractères ? (Non revient en arrière.)</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Afficher dans le &amp;dossier</translation>
    </message>
    <message>
        <source>The database was opened from %1.</source>
        <translation>La base de données a été ouverte depuis %1.</translation>
    </message>
    <message>
        <source>&amp;Write over %1 too</source>
        <translation>É&amp;craser aussi %1</translation>
    </message>
    <message>
        <source>%1 was not written over; it is as it was.</source>
        <translation>%1 n&apos;a pas été écrasé ; il est resté tel quel.</translation>
    </message>
    <message>
        <source>Calculator file (*%1)</source>
        <translation>Fichier de calculatrice (*%1)</translation>
    </message>
    <message>
        <source>Create as</source>
        <translation>Créer sous</translation>
    </message>
    <message>
        <source>The changes &quot;Create!&quot; has not written are lost: the copy that would keep them cannot be written to %1: %2.</source>
        <translation>Les modifications que « Créer ! » n&apos;a pas écrites sont perdues : la copie qui les garderait ne peut pas être écrite dans %1 : %2.</translation>
    </message>
    <message>
        <source>&amp;Create! and continue</source>
        <translation>&amp;Créer ! et continuer</translation>
    </message>
    <message>
        <source>Kestrane Icon Wizard</source>
        <translation>Assistant d&apos;icônes Kestrane</translation>
    </message>
    <message>
        <source>No file manager opened the folder. Its path, to copy:</source>
        <translation>Aucun gestionnaire de fichiers n&apos;a ouvert le dossier. Son chemin, à copier :</translation>
    </message>
</context>
<context>
    <name>NameWarningLine</name>
    <message>
        <source>Name warning</source>
        <translation>Avertissement sur le nom</translation>
    </message>
    <message>
        <source>No program can have this name: the shell shows this icon for none.</source>
        <translation>Aucun programme ne peut porter ce nom : le bureau n’affiche cette icône pour aucun.</translation>
    </message>
    <message>
        <source>Icon %1 “%2” has this name: the shell takes that one, the first.</source>
        <translation>L’icône %1 « %2 » porte ce nom : le bureau prend celle-là, la première.</translation>
    </message>
    <message>
        <source>Icon %1 “%2” has this name too: the shell takes this one, the first.</source>
        <translation>L’icône %1 « %2 » porte aussi ce nom : le bureau prend celle-ci, la première.</translation>
    </message>
    <message>
        <source>“%1” is not one of the calculator&apos;s characters and was left out.</source>
        <translation>« %1 » n’est pas un caractère de la calculatrice et a été omis.</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>Comment (20):</source>
        <translation>Note (20) :</translation>
    </message>
    <message>
        <source>Comment (32):</source>
        <translation>Note (32) :</translation>
    </message>
</context>
<context>
    <name>PixelEditor</name>
    <message>
        <source>Icon pixels</source>
        <translation>Pixels de l&apos;icône</translation>
    </message>
    <message>
        <source>Draw an icon</source>
        <translation>Dessiner une icône</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Left button: black, right button: white</source>
        <translation>Bouton gauche : noir, bouton droit : blanc</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Outil</translation>
    </message>
    <message>
        <source>&amp;Pencil</source>
        <translation>&amp;Crayon</translation>
    </message>
    <message>
        <source>Draws pixel by pixel</source>
        <translation>Dessine pixel par pixel</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Ligne</translation>
    </message>
    <message>
        <source>A straight line</source>
        <translation>Une ligne droite</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>&amp;Rectangle</translation>
    </message>
    <message>
        <source>A rectangle&apos;s outline</source>
        <translation>Le contour d&apos;un rectangle</translation>
    </message>
    <message>
        <source>Filled rec&amp;tangle</source>
        <translation>Rectangle &amp;plein</translation>
    </message>
    <message>
        <source>A filled rectangle</source>
        <translation>Un rectangle plein</translation>
    </message>
    <message>
        <source>&amp;Fill</source>
        <translation>Re&amp;mplissage</translation>
    </message>
    <message>
        <source>Fills an area of one colour</source>
        <translation>Remplit une zone d&apos;une seule couleur</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>In&amp;vert</source>
        <translation>&amp;Inverser</translation>
    </message>
    <message>
        <source>Black turns white and white black</source>
        <translation>Le noir devient blanc et le blanc noir</translation>
    </message>
    <message>
        <source>Flip &amp;horizontally</source>
        <translation>Retourner &amp;horizontalement</translation>
    </message>
    <message>
        <source>Mirrors left and right</source>
        <translation>Échange la gauche et la droite</translation>
    </message>
    <message>
        <source>Flip verticall&amp;y</source>
        <translation>Retourner &amp;verticalement</translation>
    </message>
    <message>
        <source>Mirrors top and bottom</source>
        <translation>Échange le haut et le bas</translation>
    </message>
    <message>
        <source>R&amp;otate</source>
        <translation>Pivo&amp;ter</translation>
    </message>
    <message>
        <source>A quarter turn clockwise</source>
        <translation>Un quart de tour dans le sens horaire</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>E&amp;ffacer</translation>
    </message>
    <message>
        <source>All white</source>
        <translation>Tout en blanc</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Copi&amp;er</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>A picture from the clipboard (Ctrl+V)</source>
        <translation>Une image du presse-papiers (Ctrl+V)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Défaire</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>Réta&amp;blir</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Maj+Z</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Filled rectangle</source>
        <translation>Rectangle plein</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Pixel %1, %2</source>
        <translation>Pixel %1, %2</translation>
    </message>
    <message>
        <source>Move to the other end and press %1 again</source>
        <translation>Allez à l&apos;autre bout et appuyez encore sur %1</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Retourner horizontalement</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Retourner verticalement</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Décaler</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Le presse-papiers ne contient pas d&apos;image.</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Zone de dessin</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Screen pixels for each pixel of the icon (also the wheel, Ctrl++ and Ctrl+-)</source>
        <translation>Pixels d&apos;écran pour chaque pixel de l&apos;icône (aussi la molette, Ctrl++ et Ctrl+-)</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom :</translation>
    </message>
    <message>
        <source>Fit to &amp;window</source>
        <translation>A&amp;juster à la fenêtre</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>The largest zoom that shows the whole icon (Ctrl+0)</source>
        <translation>Le plus grand zoom qui montre toute l&apos;icône (Ctrl+0)</translation>
    </message>
    <message>
        <source>Show &amp;grid</source>
        <translation>&amp;Afficher la grille</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Afficher la grille</translation>
    </message>
    <message>
        <source>Pixel under the mouse</source>
        <translation>Pixel sous la souris</translation>
    </message>
    <message>
        <source>The icon at its own size, as the calculator shows it</source>
        <translation>L&apos;icône à sa taille réelle, telle que l&apos;affiche la calculatrice</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Drag from one corner to the other; left button: black, right button: white</source>
        <translation>Faites glisser d&apos;un coin à l&apos;autre ; bouton gauche : noir, bouton droit : blanc</translation>
    </message>
    <message>
        <source>Era&amp;ser</source>
        <translation>&amp;Gomme</translation>
    </message>
    <message>
        <source>Draws white with either button</source>
        <translation>Dessine en blanc avec l&apos;un ou l&apos;autre bouton</translation>
    </message>
    <message>
        <source>Either button: white</source>
        <translation>Les deux boutons : blanc</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>Ell&amp;ipse</source>
        <translation>Ellip&amp;se</translation>
    </message>
    <message>
        <source>An ellipse&apos;s outline</source>
        <translation>Le contour d&apos;une ellipse</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Dis&amp;k</source>
        <translation>Dis&amp;que</translation>
    </message>
    <message>
        <source>A filled ellipse</source>
        <translation>Une ellipse pleine</translation>
    </message>
    <message>
        <source>Filled ellipse</source>
        <translation>Ellipse pleine</translation>
    </message>
    <message>
        <source>Selectio&amp;n</source>
        <translation>Sélectio&amp;n</translation>
    </message>
    <message>
        <source>Selects a rectangle to move, cut, copy or delete</source>
        <translation>Sélectionne un rectangle à déplacer, couper, copier ou supprimer</translation>
    </message>
    <message>
        <source>Drag to select, drag the selection to move it; right button: Cut, Copy, Paste; Enter drops it</source>
        <translation>Faites glisser pour sélectionner, puis la sélection pour la déplacer ; bouton droit : Couper, Copier, Coller ; Entrée la dépose</translation>
    </message>
    <message>
        <source>Move selection</source>
        <translation>Déplacer la sélection</translation>
    </message>
    <message>
        <source>Te&amp;xt</source>
        <translation>Te&amp;xte</translation>
    </message>
    <message>
        <source>Capitals and digits in a small pixel font</source>
        <translation>Majuscules et chiffres dans une petite police de pixels</translation>
    </message>
    <message>
        <source>Click where the text starts and type; Enter keeps it, Escape takes it back</source>
        <translation>Cliquez là où commence le texte et tapez ; Entrée le garde, Échap le retire</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>The selection, or else the picture, to the clipboard (Ctrl+C)</source>
        <translation>La sélection, sinon l&apos;image, dans le presse-papiers (Ctrl+C)</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Delete selection</source>
        <translation>Supprimer la sélection</translation>
    </message>
</context>
<context>
    <name>ProgramIcons</name>
    <message>
        <source>TI-BASIC program</source>
        <translation>Programme TI-BASIC</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <source>Assembly program</source>
        <translation>Programme en assembleur</translation>
    </message>
</context>
<context>
    <name>ProgramsDialog</name>
    <message>
        <source>the TI-89</source>
        <translation>la TI-89</translation>
    </message>
    <message>
        <source>the TI-92 Plus and the Voyage 200</source>
        <translation>la TI-92 Plus et la Voyage 200</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>%1 is too large for a calculator file.</source>
        <translation>%1 est trop grand pour un fichier de calculatrice.</translation>
    </message>
    <message>
        <source>%1 is damaged, or is no TI-89, TI-92 Plus or Voyage 200 file.</source>
        <translation>%1 est endommagé, ou n&apos;est pas un fichier de TI-89, TI-92 Plus ou Voyage 200.</translation>
    </message>
    <message>
        <source>&amp;List the calculator&apos;s programs</source>
        <translation>&amp;Lister les programmes de la calculatrice</translation>
    </message>
    <message>
        <source>From &amp;files…</source>
        <translation>Depuis des &amp;fichiers…</translation>
    </message>
    <message>
        <source>Add icons</source>
        <translation>Ajouter les icônes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Icons for the calculator&apos;s programs</source>
        <translation>Icônes pour les programmes de la calculatrice</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Programmes</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Files not listed</source>
        <translation>Fichiers non listés</translation>
    </message>
    <message>
        <source>List the calculator&apos;s programs</source>
        <translation>Lister les programmes de la calculatrice</translation>
    </message>
    <message>
        <source>Programs from files</source>
        <translation>Programmes depuis des fichiers</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>List the programs of the calculator (on, at its home screen) or of calculator files.</source>
        <translation>Listez les programmes de la calculatrice (allumée, sur son écran d&apos;accueil) ou de fichiers de calculatrice.</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>pas de nom</translation>
    </message>
    <message>
        <source>name longer than 8 characters</source>
        <translation>nom de plus de 8 caractères</translation>
    </message>
    <message>
        <source>not a name an icon can have</source>
        <translation>nom impossible pour une icône</translation>
    </message>
    <message>
        <source>Waiting for the calculator…</source>
        <translation>En attente de la calculatrice…</translation>
    </message>
    <message>
        <source>Not listed: the database is for %1; choose a calculator of that family.</source>
        <translation>Liste impossible : la base est pour %1 ; choisissez une calculatrice de cette famille.</translation>
    </message>
    <message>
        <source>Not listed: %1</source>
        <translation>Liste impossible : %1</translation>
    </message>
    <message>
        <source>Calculator programs and groups</source>
        <translation>Programmes et groupes de calculatrice</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>%1 is for %2, and the database for %3: its programs are left out.</source>
        <translation>%1 est pour %2, et la base pour %3 : ses programmes sont écartés.</translation>
    </message>
    <message>
        <source>has an icon</source>
        <translation>a une icône</translation>
    </message>
    <message>
        <source>same name as a program above</source>
        <translation>même nom qu&apos;un programme plus haut</translation>
    </message>
    <message>
        <source>no icon</source>
        <translation>pas d&apos;icône</translation>
    </message>
    <message>
        <source>No program was found.</source>
        <translation>Aucun programme n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>Every program listed has an icon, or cannot have one.</source>
        <translation>Chaque programme listé a une icône ou ne peut pas en avoir.</translation>
    </message>
    <message>
        <source>Check the programs to make icons for.</source>
        <translation>Cochez les programmes pour lesquels créer des icônes.</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
</context>
<context>
    <name>QtUserDialogs</name>
    <message>
        <source>All pictures (%1)</source>
        <translation>Toutes les images (%1)</translation>
    </message>
    <message>
        <source>Export pictures</source>
        <translation>Exporter les images</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>BMP pictures (*.bmp)</source>
        <translation>Images BMP (*.bmp)</translation>
    </message>
</context>
<context>
    <name>ReceiveDialog</name>
    <message>
        <source>&amp;List variables</source>
        <translation>&amp;Lister les variables</translation>
    </message>
    <message>
        <source>R&amp;eceive</source>
        <translation>R&amp;ecevoir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Receive from calculator</source>
        <translation>Recevoir de la calculatrice</translation>
    </message>
    <message>
        <source>Variables of type other</source>
        <translation>Variables de type « other »</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>List variables</source>
        <translation>Lister les variables</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Recevoir</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>The calculator must be on and at its home screen.</source>
        <translation>La calculatrice doit être allumée, sur son écran d’accueil.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Waiting for the calculator…</source>
        <translation>En attente de la calculatrice…</translation>
    </message>
    <message>
        <source>Not listed: %1</source>
        <translation>Liste impossible : %1</translation>
    </message>
    <message>
        <source>The calculator holds no variable of type &quot;other&quot;.</source>
        <translation>La calculatrice n’a aucune variable de type « other ».</translation>
    </message>
    <message>
        <source>Choose the database to receive.</source>
        <translation>Choisissez la base de données à recevoir.</translation>
    </message>
    <message>
        <source>Received as %1.</source>
        <translation>Reçue sous le nom %1.</translation>
    </message>
    <message>
        <source>Not received: %1</source>
        <translation>Non reçue : %1</translation>
    </message>
    <message>
        <source>Receiving…</source>
        <translation>Réception…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
</context>
<context>
    <name>SendDialog</name>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Send to calculator</source>
        <translation>Envoyer à la calculatrice</translation>
    </message>
    <message>
        <source>The calculator must be on and at its home screen.</source>
        <translation>La calculatrice doit être allumée et sur son écran principal.</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Waiting for the calculator…</source>
        <translation>En attente de la calculatrice…</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>The calculator has received %1.</source>
        <translation>La calculatrice a reçu %1.</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Non envoyé : %1</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Renvoyer</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>the TI-89</source>
        <translation>la TI-89</translation>
    </message>
    <message>
        <source>the TI-92 Plus and Voyage 200</source>
        <translation>la TI-92 Plus et la Voyage 200</translation>
    </message>
    <message>
        <source>a TI-89</source>
        <translation>une TI-89</translation>
    </message>
    <message>
        <source>a TI-92 Plus</source>
        <translation>une TI-92 Plus</translation>
    </message>
    <message>
        <source>a Voyage 200</source>
        <translation>une Voyage 200</translation>
    </message>
    <message>
        <source>the file is for %1, and the calculator is %2: create the database for it first.</source>
        <translation>le fichier est pour %1, et la calculatrice est %2 : créez d’abord la base de données pour elle.</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <source>Enter the name and the type of your database:</source>
        <translation>Nom et type de votre base de données :</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>TI-&amp;92+/V200</source>
        <translation>TI-&amp;92+/V200</translation>
    </message>
    <message>
        <source>TI-&amp;89</source>
        <translation>TI-&amp;89</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Name and type of the database</source>
        <translation>Nom et type de la base</translation>
    </message>
</context>
<context>
    <name>SheetExportDialog</name>
    <message>
        <source>Export sheet</source>
        <translation>Exporter une planche</translation>
    </message>
    <message numerus="yes">
        <source>A picture of %n icons, in the database&apos;s order.</source>
        <translation>
            <numerusform>Une image d&apos;%n icône, dans l&apos;ordre de la base.</numerusform>
            <numerusform>Une image de %n icônes, dans l&apos;ordre de la base.</numerusform>
        </translation>
    </message>
    <message>
        <source> times</source>
        <translation> fois</translation>
    </message>
    <message>
        <source>&amp;Names below the icons</source>
        <translation>&amp;Noms sous les icônes</translation>
    </message>
    <message>
        <source>A sheet with names cannot be added back as it is.</source>
        <translation>Une planche avec les noms ne peut pas être rajoutée telle quelle.</translation>
    </message>
    <message>
        <source>Icon &amp;size:</source>
        <translation>&amp;Taille des icônes :</translation>
    </message>
    <message>
        <source>Icons in a &amp;row:</source>
        <translation>Icônes par &amp;rangée :</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exporter…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SheetImportDialog</name>
    <message>
        <source>Add from sheet</source>
        <translation>Ajouter depuis une planche</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n icons in %2 columns and %3 rows.</source>
        <translation>
            <numerusform>%1 : %n icône en %2 colonnes et %3 rangées.</numerusform>
            <numerusform>%1 : %n icônes en %2 colonnes et %3 rangées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Check &amp;all</source>
        <translation>Tout &amp;cocher</translation>
    </message>
    <message>
        <source>Check &amp;none</source>
        <translation>Tout &amp;décocher</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message numerus="yes">
        <source>%n icons checked</source>
        <translation>
            <numerusform>%n icône cochée</numerusform>
            <numerusform>%n icônes cochées</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartPage</name>
    <message>
        <source>&amp;New Database</source>
        <translation>&amp;Nouvelle base de données</translation>
    </message>
    <message>
        <source>&amp;Open Database</source>
        <translation>&amp;Ouvrir une base de données</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Recent databases</source>
        <translation>Bases récentes</translation>
    </message>
    <message>
        <source>Recent databases (1 to 8)</source>
        <translation>Bases récentes (1 à 8)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Récentes</translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <source>Database:</source>
        <translation>Base de données :</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Number of icons:</source>
        <translation>Nombre d&apos;icônes :</translation>
    </message>
    <message>
        <source>&amp;Explore</source>
        <translation>&amp;Explorer</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>C&amp;hanger</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>Fusi&amp;onner</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>&amp;Create!</source>
        <translation>&amp;Créer !</translation>
    </message>
    <message>
        <source>%1 icon, %2 of %3 bytes</source>
        <translation>%1 icône, %2 octets sur %3</translation>
    </message>
    <message>
        <source>%1 icons, %2 of %3 bytes</source>
        <translation>%1 icônes, %2 octets sur %3</translation>
    </message>
    <message>
        <source>Summary of the database</source>
        <translation>Résumé de la base</translation>
    </message>
    <message>
        <source>%1 icons, %2 of %3 bytes</source>
        <comment>no icon</comment>
        <translation>%1 icône, %2 octets sur %3</translation>
    </message>
</context>
<context>
    <name>WizardMenuBar</name>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Recent databases</source>
        <translation>Bases &amp;récentes</translation>
    </message>
    <message>
        <source>&amp;Merge…</source>
        <translation>&amp;Fusionner…</translation>
    </message>
    <message>
        <source>&amp;Create!</source>
        <translation>&amp;Créer !</translation>
    </message>
    <message>
        <source>Create &amp;as…</source>
        <translation>Créer &amp;sous…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Edi&amp;t</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>&amp;Ajouter…</translation>
    </message>
    <message>
        <source>&amp;Modify…</source>
        <translation>&amp;Modifier…</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Trier</translation>
    </message>
    <message>
        <source>Ca&amp;lculator</source>
        <translation>Ca&amp;lculatrice</translation>
    </message>
    <message>
        <source>Hel&amp;p</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>À &amp;propos de l&apos;%1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de l&apos;%1</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Défaire : %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Défaire</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Refaire : %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Refaire</translation>
    </message>
</context>
<context>
    <name>WizardWindow</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusionner</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Icons for programs</source>
        <translation>Icônes pour programmes</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restauration</translation>
    </message>
    <message>
        <source>Shorten comments</source>
        <translation>Raccourcir les commentaires</translation>
    </message>
    <message>
        <source>&amp;New Database</source>
        <translation>&amp;Nouvelle base de données</translation>
    </message>
    <message>
        <source>&amp;Open Database…</source>
        <translation>&amp;Ouvrir une base de données…</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changer</translation>
    </message>
</context>
<context>
    <name>WorkingFolderLine</name>
    <message>
        <source>Files go to:</source>
        <translation>Les fichiers vont dans :</translation>
    </message>
    <message>
        <source>Working folder</source>
        <translation>Dossier de travail</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Open the working folder</source>
        <translation>Ouvrir le dossier de travail</translation>
    </message>
</context>
</TS>
