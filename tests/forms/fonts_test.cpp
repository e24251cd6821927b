/*
 * Checks that MakeFont ends with the same face Qt would pick from a family's whole candidate list,
 * and that DefaultFont equals one spec made by MakeFont.
 */
#include "forms/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Several families, fractional point sizes and both values of the third field.
const forms::FontSpec Specs[] = {{QStringLiteral("MS Sans Serif"), 12, true},
                                 {QStringLiteral("MS Sans Serif"), 8.25, true},
                                 {QStringLiteral("MS Sans Serif"), 8.25, false},
                                 {QStringLiteral("MS Serif"), 13.5, true},
                                 {QStringLiteral("OCR A Extended"), 15.75, true},
                                 {QStringLiteral("OCR A Extended"), 8.25, false}};

// The face drawn is the one Qt picks from the whole list of candidates; when the
// machine has one of them, the font names that one alone, so that Qt never searches
// the system's fallback fonts for it.
TEST(Fonts, AFontNamesTheFirstCandidateTheMachineHasAndDrawsTheSameFace) {
    for (const forms::FontSpec& spec : Specs) {
        const QStringList candidates = forms::FamilyCandidates(spec.Family);
        // With a single candidate the comparison with the whole list would prove nothing.
        ASSERT_GT(candidates.size(), 1) << spec.Family.toStdString();
        const QFont font = forms::MakeFont(spec);
        QFont wholeList(spec.Family);
        wholeList.setFamilies(candidates);
        // Style hint and weight are copied from the made font, so the two fonts differ only in
        // their family list.
        wholeList.setStyleHint(font.styleHint());
        wholeList.setPointSizeF(spec.PointSize);
        wholeList.setWeight(font.weight());

        const QFontInfo drawn(font), picked(wholeList);
        const std::string label = spec.Family.toStdString();
        EXPECT_EQ(drawn.family(), picked.family()) << label;
        EXPECT_EQ(drawn.styleName(), picked.styleName()) << label;
        EXPECT_EQ(drawn.pixelSize(), picked.pixelSize()) << label;
        EXPECT_EQ(drawn.bold(), picked.bold()) << label;

        bool installed = false;
        // True when any candidate has at least one style in the font database.
        for (const QString& family : candidates)
            installed = installed || !QFontDatabase::styles(family).isEmpty();
        // With a face installed the font names one family; with none it keeps the whole list for
        // Qt to search.
        if (installed)
            EXPECT_EQ(font.families().size(), 1) << label;
        else
            EXPECT_EQ(font.families(), candidates) << label;
    }
}

TEST(Fonts, TheDefaultFontIsMsSansSerif825) {
    const QFont font = forms::DefaultFont();
    // QFont's operator== compares every attribute, not only family and size.
    EXPECT_EQ(font, forms::MakeFont({QStringLiteral("MS Sans Serif"), 8.25, false}));
}

} // namespace
