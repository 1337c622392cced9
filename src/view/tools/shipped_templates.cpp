/*
 * Holds the template table and the small builders that fill it. The part builders make single
 * objects, the layout builders combine them into whole templates with fixed positions, and the
 * table mostly calls the layouts, spelling out its parts only where none fits. The generator walks
 * the table in order and draws the parts of each row in the order they are listed. Paper numbers,
 * picture names and text numbers are looked up while it runs, so a wrong one shows up as a failed
 * build and not as a compile error.
 */
#include "shipped_templates.h"

namespace {

using P = TemplatePart;

// The two fills decide how the shape is painted: different colours give a vertical gradient, equal
// ones a solid fill.
P Shape(int page, int type, int x, int y, int w, int h, COLORREF fill, COLORREF fill2)
{
    // These braces fill TemplatePart by position. A new member belongs at the end of the struct
    // with a default value; put in the middle, it would shift the values of each builder here.
    return P{P::SHAPE, page, x, y, w, h, "", type, fill, fill2};
}
// Number, colours and size keep their defaults, as a picture uses none of them.
P Clip(int page, const char* name, int x, int y, int w, int h) { return P{P::CLIPART, page, x, y, w, h, name}; }
// Differs from Clip in the kind alone, which selects the database that is searched. A name that
// exists only among the clip-art is not found here.
P Photo(int page, const char* name, int x, int y, int w, int h) { return P{P::PICTURE, page, x, y, w, h, name}; }
// The text is UTF-8, and each newline in it becomes a paragraph break. Characters that Cp1252
// lacks cannot be kept, because the text is converted before it is typed.
P Text(int page, const char* text, int x, int y, int w, int h, int size, COLORREF colour)
{
    // The 0 fills the unused number, and the colour is given twice to reach size, the last member.
    return P{P::TEXT, page, x, y, w, h, text, 0, colour, colour, size};
}
// Takes no size or colour: the size stays 0, which the generator reads as 16 points, and the
// colour is a fixed dark grey.
P DbText(int page, int number, int x, int y, int w, int h) { return P{P::DATABASE_TEXT, page, x, y, w, h, "", number}; }
// Same form as DbText, but the number counts among the quotations, so 1 here is not the text that
// DbText calls 1.
P Quote(int page, int number, int x, int y, int w, int h) { return P{P::QUOTATION, page, x, y, w, h, "", number}; }

// Paper formats of the shipped paper files.
enum : int {
    // The values are the numbers under which the paper files list their formats, and they go
    // unchanged to the paper's Load. They must follow those files; a number that does not load
    // ends the whole run.
    FOLDED_A5 = 1002, FOLDED_A5_LANDSCAPE = 1003, FOLDED_A5_FRONT_ONLY = 1004, FOLDED_LONG = 1005, FLAT_A5 = 1006,
    POSTCARD = 1008, POSTCARD_A6 = 1009, LABELS_70x37 = 1010, LABELS_99x38 = 1011, ADDRESS_LABELS = 1012,
    BUSINESS_CARDS = 1013, DISC_LABELS = 1014, LABELS_99x34 = 1017, ROUND_LABELS = 1025, DISC_LETTER = 1034,
    DISC_FULL_FACE = 1035, BUSINESS_CARDS_INCH = 1036, PHOTO_10x15 = 1043, PHOTO_13x18 = 1044, PHOTOS_ON_A4 = 1045,
    PHOTO_13x18_A4 = 1046, PHOTO_PAPER_10x15 = 6000,
};
// Shape numbers as CreateShape takes them, so they cannot be renumbered freely.
enum : int { RECTANGLE = 3, ROUNDRECT = 4, ELLIPSE = 6, STAR5 = 7, HEART = 25, STAR8 = 30, SCROLL = 29 };

// Light tones serve mainly as backgrounds and dark ones as text. Two exceptions are kNight, also
// used as a background with gold titles, and kWhite, which is the title colour over photos.
constexpr COLORREF kWhite = RGB(255, 255, 255), kCream = RGB(253, 248, 236), kRose = RGB(250, 228, 236),
                   kSky = RGB(226, 240, 252), kMint = RGB(230, 247, 236), kNight = RGB(24, 40, 86),
                   kRed = RGB(196, 30, 40), kGold = RGB(196, 150, 40), kGreen = RGB(30, 110, 60), kBlue = RGB(30, 70, 150),
                   kPlum = RGB(120, 40, 110), kInk = RGB(40, 40, 40);

// A folded card: a front with a band, a picture and a title; inside, a database text.
ShippedTemplate Card(const char* folder, const char* name, int paper, COLORREF background, COLORREF band,
                     const char* clipart, const char* title, COLORREF ink, int text)
{
    // Page 0 is the front and page 1 takes the database text, so the paper needs at least two
    // pages. On the front the picture ends at 14 + 50 = 64 percent and the title starts at 70,
    // both inside the band that runs from 6 to 94. The band fades from its own colour into the
    // background.
    return {folder, name, paper, FALSE, background,
            {Shape(0, ROUNDRECT, 6, 6, 88, 88, band, background), Clip(0, clipart, 20, 14, 60, 50),
             Text(0, title, 8, 70, 84, 18, 28, ink), DbText(1, text, 10, 30, 80, 40)}};
}

// A flat card or postcard: picture on one side, title and a text beside it.
ShippedTemplate Flat(const char* folder, const char* name, int paper, COLORREF background, const char* clipart,
                     const char* title, COLORREF ink, int text)
{
    // Everything is on page 0, so papers with a single page will do. The picture ends at 5 + 42 =
    // 47 percent and the texts start at 50; the title ends at 35 and the database text starts at
    // 40. The full-page rectangle fades from the background to white, and with a white background
    // it is simply solid white.
    return {folder, name, paper, FALSE, background,
            {Shape(0, RECTANGLE, 0, 0, 100, 100, background, kWhite), Clip(0, clipart, 5, 12, 42, 70),
             Text(0, title, 50, 10, 46, 25, 24, ink), DbText(0, text, 50, 40, 46, 50)}};
}

// A photo print: the picture over the whole page, a thin caption band.
ShippedTemplate Print(const char* name, int paper, const char* picture, const char* caption)
{
    // The picture box ends at 4 + 80 = 84 percent and the caption starts at 86. The picture keeps
    // its proportions and is centred, so it may leave part of its box in the paper's white.
    return {"Photos", name, paper, FALSE, kWhite,
            {Photo(0, picture, 4, 4, 92, 80), Text(0, caption, 4, 86, 92, 10, 18, kInk)}};
}

// One label of a sheet: a small picture and its lines.
ShippedTemplate Label(const char* name, int paper, COLORREF background, const char* clipart, const char* lines, COLORREF ink)
{
    // The drawing ends at 4 + 26 = 30 percent and the lines start at 32. At 10 points in 76
    // percent of the height, the longest text in the table has four lines.
    return {"Étiquettes", name, paper, FALSE, background,
            {Shape(0, ROUNDRECT, 2, 4, 96, 92, background, kWhite), Clip(0, clipart, 4, 10, 26, 80),
             Text(0, lines, 32, 12, 64, 76, 10, ink)}};
}

// A disc label: a picture on the disc and its title.
ShippedTemplate Disc(const char* name, int paper, COLORREF background, const char* picture, BOOL photo, const char* title,
                     COLORREF ink)
{
    ShippedTemplate t{"CD et DVD", name, paper, FALSE, background, {}};
    // The flag must suit the name, since photos and clip-art are searched separately; the rows
    // below pass TRUE with .jpg names and FALSE with .png names. A photo gets the whole page as
    // its box, while clip-art stays between 8 and 36 percent of the height, well above the title.
    t.parts.push_back(photo ? Photo(0, picture, 0, 0, 100, 100) : Clip(0, picture, 30, 8, 40, 28));
    // Added after the picture because a full-page photo covers the same area. The box runs from 20
    // to 80 percent, so the centred title sits in the middle of the disc.
    t.parts.push_back(Text(0, title, 20, 66, 60, 14, 22, ink));
    return t;
}

// A business card: ornament, name and lines.
ShippedTemplate Visit(const char* name, int paper, COLORREF background, const char* clipart, const char* lines, COLORREF ink)
{
    // Has no shape behind it, so the background colour is the page's own. The ornament ends at 34
    // percent and the lines start at 38.
    return {"Cartes de visite", name, paper, FALSE, background,
            {Clip(0, clipart, 4, 10, 30, 80), Text(0, lines, 38, 14, 58, 72, 10, ink)}};
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls cost nothing.
const std::vector<ShippedTemplate>& ShippedTemplates()
{
    // Folder and name together form the file path, so a pair must not occur twice: the later
    // template would overwrite the earlier file. A new row needs no other change, as the generator
    // takes whatever is in the list. The last number of a Card or Flat row selects the database
    // text, and several rows may share one.
    static const std::vector<ShippedTemplate> templates = {
        // Birthdays; the first one comes with its variants.
        Card("Anniversaire", "A101_anni_01_Gâteau d'anniversaire", FOLDED_A5, kCream, kRose, "birthday_cake.png",
             "Joyeux anniversaire !", kRed, 7),
        Card("Anniversaire", "B101_anni_01_Gâteau d'anniversaire", FOLDED_A5, kSky, kWhite, "birthday_cake.png",
             "Joyeux anniversaire !", kBlue, 8),
        Card("Anniversaire", "B101_anni_02_Gâteau d'anniversaire", FOLDED_A5, kMint, kWhite, "birthday_cake.png",
             "Bon anniversaire !", kGreen, 7),
        Card("Anniversaire", "C101_anni_03_Gâteau d'anniversaire", FOLDED_A5, kRose, kCream, "birthday_cake.png",
             "Un an de plus !", kPlum, 8),
        Flat("Anniversaire", "A102_anni_01_Arc-en-ciel", POSTCARD, kSky, "rainbow_linda_kim_01.png", "Joyeux anniversaire",
             kBlue, 7),
        Card("Anniversaire", "A103_anni_01_Feux d'artifice", FOLDED_A5_LANDSCAPE, kNight, kBlue, "fireworks_ganson1.png",
             "Bon anniversaire", kGold, 8),
        Flat("Anniversaire", "A104_anni_01_Ballons", FLAT_A5, kRose, "heart-ballons_benji_park_01.png", "Fêtons ça !", kRed, 7),
        Card("Anniversaire", "A105_anni_01_Petit lapin", FOLDED_A5_FRONT_ONLY, kMint, kWhite, "bunny_01.png",
             "Joyeux anniversaire", kGreen, 7),
        // Weddings.
        Card("Mariage", "A201_mari_01_Cœurs", FOLDED_A5, kWhite, kRose, "heart_cluster_jon_philli_01.png",
             "Tous nos vœux", kRed, 9),
        Card("Mariage", "A202_mari_01_Roses", FOLDED_LONG, kCream, kRose, "pink-rose_tess_brady_01.png", "Félicitations",
             kPlum, 9),
        Flat("Mariage", "A203_mari_01_Faire-part", FLAT_A5, kCream, "flourish_two_horizontal_01.png", "Nous nous marions",
             kGold, 10),
        Flat("Mariage", "A204_mari_01_Bouquet", POSTCARD, kWhite, "bouquet_of_flowers_01.png", "Vive les mariés", kPlum, 9),
        // Births.
        Card("Naissance", "A301_nais_01_Petit lapin", FOLDED_A5, kSky, kWhite, "bunny_01.png", "Bienvenue !", kBlue, 11),
        Flat("Naissance", "A302_nais_01_Papillons", POSTCARD_A6, kRose, "quattro_farfalle_archite_01.png", "Il est né !",
             kPlum, 11),
        Flat("Naissance", "A303_nais_01_Marguerite", FLAT_A5, kMint, "daisy_jonathan_dietrich_01.png", "Une petite fleur",
             kGreen, 12),
        Card("Naissance", "A304_nais_01_Girafe", FOLDED_A5_FRONT_ONLY, kCream, kWhite, "contour_giraffe.png",
             "Félicitations", kGold, 12),
        // Holidays.
        Card("Fêtes", "A401_fete_01_Père Noël", FOLDED_A5, kWhite, kRed, "fatherchristmas_01.png", "Joyeux Noël", kGreen, 1),
        Flat("Fêtes", "A402_fete_01_Sapin", POSTCARD, kMint, "christmas_tree_01.png", "Joyeuses fêtes", kRed, 2),
        Card("Fêtes", "A403_fete_01_Couronne", FOLDED_A5_LANDSCAPE, kCream, kGreen,
             "wreath_of_evergreen_with_red_berries_01.png", "Joyeux Noël", kRed, 1),
        Flat("Fêtes", "A404_fete_01_Bonhomme de neige", POSTCARD_A6, kSky, "snowman_01.png", "Bonnes fêtes", kBlue, 2),
        Flat("Fêtes", "A405_fete_01_Saint-Valentin", FLAT_A5, kRose, "heart_jon_phillips_01.png", "Je t'aime", kRed, 9),
        Card("Fêtes", "A406_fete_01_Clochettes", FOLDED_A5_FRONT_ONLY, kCream, kWhite, "jingle_bells_01.png",
             "Douce nuit", kGold, 2),
        Card("Fêtes", "A407_fete_01_Fête des mères", FOLDED_A5, kRose, kWhite, "tulips_ganson.png", "Bonne fête Maman",
             kPlum, 5),
        Flat("Fêtes", "A408_fete_01_Bonne année", POSTCARD, kNight, "fireworks_ganson1.png", "Bonne année !", kGold, 3),
        // Invitations.
        Flat("Invitations", "A501_invi_01_Fête d'anniversaire", FLAT_A5, kCream, "birthday_cake.png",
             "Tu es invité à mon anniversaire", kRed, 7),
        Flat("Invitations", "A502_invi_01_Concert", POSTCARD, kWhite, "saxophone_jarno_vasamaa_.png", "Invitation au concert",
             kNight, 13),
        Flat("Invitations", "A503_invi_01_Goûter", POSTCARD_A6, kMint, "teapot_ganson.png", "Venez goûter !", kGreen, 13),
        Flat("Invitations", "A504_invi_01_Crémaillère", FLAT_A5, kSky, "house_christoph_brill_01.png",
             "Nous pendons la crémaillère", kBlue, 14),
        {"Invitations", "A505_invi_01_Vacances", POSTCARD, FALSE, kWhite,
         {Photo(0, "sailing_sunset.jpg", 0, 0, 55, 100), Text(0, "Rendez-vous à la mer", 58, 10, 38, 30, 22, kBlue),
          Quote(0, 1, 58, 45, 38, 45)}},
        // Photo prints.
        Print("A601_phot_01_Coucher de soleil", PHOTO_10x15, "sailing_sunset.jpg", "Souvenir de vacances"),
        Print("A602_phot_01_Phare", PHOTO_13x18, "lighthouse_matthew_gates_.jpg", "Le phare"),
        Print("A603_phot_01_Automne", PHOTOS_ON_A4, "fall_scene_in_a_circle_a_01.jpg", "Couleurs d'automne"),
        Print("A604_phot_01_Maison de campagne", PHOTO_13x18_A4, "casa_in_campagna_archite_01.jpg", "À la campagne"),
        {"Photos", "A605_phot_01_Cadre fleuri", PHOTO_PAPER_10x15, FALSE, kCream,
         {Photo(0, "fall_scene_in_a_circle_a_01.jpg", 15, 10, 70, 75), Clip(0, "sun_flower_ganson.png", 0, 70, 25, 30),
          Clip(0, "tulips_ganson.png", 75, 70, 25, 30), Text(0, "Souvenirs fleuris", 25, 87, 50, 10, 16, kPlum)}},
        // Label sheets.
        Label("A701_etiq_01_Adresse fleurie", ADDRESS_LABELS, kRose, "daisy_jonathan_dietrich_01.png",
              "Marie Dupont\n12 rue des Lilas\n75011 Paris", kPlum),
        Label("A702_etiq_01_Adresse maison", LABELS_99x38, kSky, "house_christoph_brill_01.png",
              "Famille Martin\n3 chemin des Prés\n69003 Lyon", kBlue),
        Label("A703_etiq_01_Confitures", ROUND_LABELS, kCream, "green_pear_01.png", "Confiture\nde poires", kGreen),
        Label("A704_etiq_01_Pots de fruits", LABELS_70x37, kMint, "cartoon_apple_k_yager_01.png", "Compote\nde pommes", kRed),
        Label("A705_etiq_01_Expéditeur", LABELS_99x34, kWhite, "airplane_nicu_buculei_01.png",
              "Expéditeur :\nPaul Bernard\n8 avenue du Port\n13002 Marseille", kInk),
        // Disc labels.
        Disc("A801_cdvd_01_Musique", DISC_LABELS, kCream, "piano_geraint_luff_01.png", FALSE, "Ma musique", kNight),
        Disc("A802_cdvd_01_Vacances", DISC_FULL_FACE, kSky, "sailing_sunset.jpg", TRUE, "Vacances d'été", kWhite),
        Disc("A803_cdvd_01_Photos de famille", DISC_LABELS, kMint, "fall_scene_in_a_circle_a_01.jpg", TRUE,
             "Photos de famille", kWhite),
        Disc("A804_cdvd_01_Violon", DISC_LETTER, kRose, "violin_colour_ganson.png", FALSE, "Concert", kPlum),
        // Business cards.
        Visit("A901_visi_01_Classique", BUSINESS_CARDS, kWhite, "flourish_three_upper_right_corner_01.png",
              "Claire Moreau\nPhotographe\n06 12 34 56 78", kInk),
        Visit("A902_visi_01_Nature", BUSINESS_CARDS, kMint, "fall_coloured_leaf_geral_01.png",
              "Jardins Leroy\nPaysagiste\n04 78 00 11 22", kGreen),
        Visit("A903_visi_01_Musicien", BUSINESS_CARDS_INCH, kCream, "double_note_two_jean-vic_01.png",
              "Luc Girard\nProfesseur de piano\n01 45 67 89 10", kNight),
        Visit("A904_visi_01_Voyage", BUSINESS_CARDS, kSky, "the_mad_little_ship_core_01.png",
              "Évasion Voyages\nAgence\n05 56 00 99 88", kBlue),
        // Thanks.
        Flat("Remerciements", "A951_reme_01_Merci", POSTCARD, kCream, "bouquet_of_flowers_01.png", "Merci !", kPlum, 13),
        Card("Remerciements", "A952_reme_01_Tournesol", FOLDED_A5, kWhite, kCream, "sun_flower_ganson.png", "Merci",
             kGold, 14),
    };
    return templates;
}
