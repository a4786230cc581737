#pragma once

#include "report/core/PageSet.h"

#include <QString>

#include <vector>

namespace qarvel::report {

// A printed text that does not sit well in its box.
struct TextFitProblem {
    int page = 0; // 0 for the first page
    QString item;
    QString text;
    double width = 0;    // millimetres the text takes in its font
    double boxWidth = 0; // millimetres its box has
    bool cut = false;    // the fit rule cut it; otherwise it runs out of its box

    QString describe() const;
};

// Every text of the pages that is wider than its box or that the fit rule had to cut: what a
// layout meant to hold its values must never show.
std::vector<TextFitProblem> textFitProblems(const PageSet& pages);

// Two printed texts whose glyphs run into each other or stand so close they read as one.
struct TextOverlap {
    int page = 0;
    QString firstItem, firstText;
    QString secondItem, secondText;

    QString describe() const;
};

// Every pair of texts of a page whose drawn areas (the width the text takes where its
// alignment puts it, the height of its glyphs) intersect or are less than 0.3 mm apart.
std::vector<TextOverlap> overlappingTexts(const PageSet& pages);

} // namespace qarvel::report
