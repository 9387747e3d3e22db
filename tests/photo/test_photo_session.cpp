#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "PhotoTestPictures.h"
#include "compositor/Composition.h"
#include "imaging/PixelGrid.h"
#include "photo/PhotoAdjust.h"
#include "photo/PhotoSession.h"
#include "platform/PictureFile.h"
#include "support/Fixtures.h"
#include "support/TestSeed.h"

using namespace ms;
using ms::test::ProgramFolder;
using ms::test::raw;
using ms::test::solidPicture;
using namespace ms::phototest;

namespace {

// A studio on a temporary program folder with a plain portrait and no components, reset as the main window
// does when it starts, so that a composition shows the working photo as it is.
struct PhotoStudio {
    ProgramFolder folder;
    StudioState s;

    PhotoStudio() {
        EXPECT_TRUE(
            savePictureBmp(folder.file("ziyuan/huaban.bmp"), solidPicture(380, 480, QColor(90, 90, 90))));
        EXPECT_TRUE(initialiseStudio(s, folder.path()));
        EXPECT_TRUE(CHUSHI_MOBAN(s));
    }

    // The backdrop pair: a blue backdrop, its mask white (backdrop shows) on the left half and black on the
    // right, where the photo stays.
    void writeBackdrop(bool colour = true, bool mask = true) const {
        if (colour) {
            const QImage backdrop = solidPicture(380, 480, QColor(0, 0, 255));
            EXPECT_TRUE(backdrop.save(folder.file("baheng/00.jpg"), "JPG", 100));
        }
        if (mask) {
            QImage m = solidPicture(380, 480, QColor(0, 0, 0));
            QPainter(&m).fillRect(0, 0, 190, 480, Qt::white);
            EXPECT_TRUE(m.save(folder.file("baheng/00p.jpg"), "JPG", 100));
        }
    }
};

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(channel(a, c) - channel(b, c)) > tolerance) return false;
    return true;
}

void expectSameState(const StudioState& was, const StudioState& is) {
    const DesignState &a = was.doc.design, &b = is.doc.design;
    EXPECT_EQ(a.PicMT, b.PicMT);
    EXPECT_EQ(a.PicMT0, b.PicMT0);
    EXPECT_EQ(a.Picbeijing, b.Picbeijing);
    EXPECT_EQ(a.PicRGB, b.PicRGB);
    EXPECT_EQ(a.PicA, b.PicA);
    EXPECT_EQ(was.session.views.Pichuaban, is.session.views.Pichuaban);
    EXPECT_EQ(was.session.views.Pichuaban1, is.session.views.Pichuaban1);
    EXPECT_EQ(was.doc.surfaces.canvas, is.doc.surfaces.canvas);
    EXPECT_EQ(was.doc.surfaces.of(Kind::xiushi).image(), is.doc.surfaces.of(Kind::xiushi).image());
    EXPECT_EQ(was.doc.grids.cutout.pixels, is.doc.grids.cutout.pixels);
    EXPECT_EQ(was.doc.grids.cutoutMask.pixels, is.doc.grids.cutoutMask.pixels);
}

}  // namespace

TEST(PhotoSessionSteps, AMissingBackdropFileIsReportedAndChangesNothing) {
    PhotoStudio studio;
    PhotoSession session(studio.s);
    std::mt19937 rng = test::seededRng(51);
    session.takeIn(noisePicture(380, 480, rng));
    for (auto [colour, mask, named] : {std::tuple{false, false, "00.jpg"}, std::tuple{true, false, "00p.jpg"},
                                       std::tuple{false, true, "00.jpg"}}) {
        QFile::remove(studio.folder.file("baheng/00.jpg"));
        QFile::remove(studio.folder.file("baheng/00p.jpg"));
        studio.writeBackdrop(colour, mask);
        const StudioState before = studio.s;
        const Status st = session.replaceBackground();
        EXPECT_EQ(st.code, StatusCode::NotFound);
        EXPECT_TRUE(st.message.contains(QLatin1String(named))) << st.message.toStdString();
        expectSameState(before, studio.s);
    }
    // A file that is there but is no picture is reported the same way.
    studio.writeBackdrop();
    QFile broken(studio.folder.file("baheng/00p.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("\xFF\xD8\xFF not a picture");
    broken.close();
    const StudioState before = studio.s;
    const Status st = session.replaceBackground();
    EXPECT_EQ(st.code, StatusCode::Damaged);
    EXPECT_TRUE(st.message.contains(QLatin1String("00p.jpg"))) << st.message.toStdString();
    expectSameState(before, studio.s);
}

TEST(PhotoSessionSteps, TheBackdropReplacesTheBackgroundWhereTheMaskIsWhite) {
    PhotoStudio studio;
    studio.writeBackdrop();
    PhotoSession session(studio.s);
    session.takeIn(solidPicture(380, 480, QColor(200, 30, 30)));
    ASSERT_TRUE(session.replaceBackground());
    const StudioState& s = studio.s;
    const QImage& view = s.session.views.Pichuaban;
    EXPECT_TRUE(near(raw(view, 40, 240), rgb(0, 0, 255), 8));     // the backdrop
    EXPECT_TRUE(near(raw(view, 340, 240), rgb(200, 30, 30), 8));  // the photo
    EXPECT_EQ(s.doc.design.PicMT, view.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(s.doc.design.PicMT0, s.doc.design.PicMT);
    EXPECT_EQ(s.session.views.Pichuaban1, view);
    // The background itself is not changed: a later colour step starts from the photo again.
    EXPECT_EQ(raw(s.doc.design.Picbeijing, 40, 240), rgb(200, 30, 30));
}

TEST(PhotoSessionSteps, ColourStepsAddUpUntilRestored) {
    PhotoStudio studio;
    PhotoSession session(studio.s);
    std::mt19937 rng = test::seededRng(52);
    const QImage photo = noisePicture(380, 480, rng, 30, 200);
    session.takeIn(photo);
    const DesignState& d = studio.s.doc.design;
    ASSERT_TRUE(session.adjustColours({5, 0, 0, 20}));
    ASSERT_TRUE(session.adjustColours({5, 0, 0, 20}));
    EXPECT_EQ(d.Picbeijing, adjustColours(photo, {10, 0, 0, 20}));
    EXPECT_EQ(d.PicMT, d.Picbeijing);
    // Composed without components, the canvas view shows the working photo.
    EXPECT_EQ(studio.s.session.views.Pichuaban.convertToFormat(QImage::Format_RGB32), d.PicMT);
    session.restore();
    EXPECT_EQ(d.Picbeijing, photo);
    EXPECT_EQ(d.PicMT, photo);
    EXPECT_EQ(studio.s.session.views.Pichuaban, photo);
}

TEST(PhotoSessionSteps, SkinToneMeasuresTheCanvasViewAndReportsProgress) {
    PhotoStudio studio;
    PhotoSession session(studio.s);
    std::vector<int> columns;
    session.setProgress([&](int x) { columns.push_back(x); });
    QImage photo = solidPicture(380, 480, QColor(100, 120, 140));
    QPainter(&photo).fillRect(kSkinPatch, QColor(240, 200, 150));
    session.takeIn(photo);
    ASSERT_TRUE(session.correctSkinTone());
    EXPECT_EQ(raw(studio.s.doc.design.Picbeijing, 0, 0), rgb(105, 115, 145));
    EXPECT_EQ(studio.s.doc.design.PicMT, studio.s.doc.design.Picbeijing);
    ASSERT_EQ(columns.size(), 380u);
    EXPECT_EQ(columns.back(), 379);

    studio.s.session.views.Pichuaban = QImage();
    const QImage before = studio.s.doc.design.Picbeijing;
    EXPECT_EQ(session.correctSkinTone().code, StatusCode::Refused);
    EXPECT_EQ(studio.s.doc.design.Picbeijing, before);
}

TEST(PhotoSessionSteps, AcceptMakesTheWorkingPhotoTheDesignsPhoto) {
    PhotoStudio studio;
    PhotoSession session(studio.s);
    EXPECT_TRUE(session.guidesShown());
    session.toggleGuides();
    EXPECT_FALSE(session.guidesShown());
    session.toggleGuides();
    session.takeIn(solidPicture(380, 480, QColor(1, 2, 3)));
    ASSERT_TRUE(session.adjustColours({0, 0, 0, 30}));
    // Something else changes the background before the window is closed: accept takes the working photo.
    studio.s.doc.design.Picbeijing = solidPicture(380, 480, QColor(9, 9, 9));
    const QImage working = studio.s.doc.design.PicMT;
    session.accept();
    EXPECT_EQ(studio.s.doc.design.Picbeijing, working);
    EXPECT_EQ(studio.s.doc.design.PicMT0, working);
    EXPECT_FALSE(session.guidesShown());
}

// A turned photo is what "确定" keeps: the working photo turns with the background.
TEST(PhotoSessionSteps, ARotationSurvivesAccept) {
    PhotoStudio studio;
    PhotoSession session(studio.s);
    QImage picture = solidPicture(380, 480, QColor(200, 180, 160));
    for (int y = 0; y < 480; ++y) picture.setPixel(190, y, qRgb(0, 0, 0));  // a vertical line
    session.takeIn(picture);
    session.prepareRotation();
    session.rotate(10);
    session.accept();
    const QImage& kept = studio.s.doc.design.PicMT0;
    EXPECT_EQ(kept, studio.s.doc.design.PicMT);
    // Turned by 10 degrees, the line is no longer at column 190 far from the centre.
    EXPECT_NE(kept.pixel(190, 40) & 0xFFFFFFu, 0u);
    EXPECT_NE(kept, fitPhoto(picture, {}));
}

TEST(PhotoSessionSteps, EndToEndFromADecodedPhotoToTheDesign) {
    PhotoStudio studio;
    StudioState& s = studio.s;
    PhotoSession session(s);
    std::mt19937 rng = test::seededRng(53);
    // A photo twice the canvas's proportions and more: its working copy is 760 x 570.
    const QImage photo = noisePicture(1520, 1140, rng, 20, 230);
    session.takeIn(photo);
    ASSERT_EQ(session.source().size(), QSize(760, 570));
    const QImage first = fitPhoto(session.source(), {});
    EXPECT_EQ(s.session.views.Pichuaban, first);
    EXPECT_EQ(s.doc.design.Picbeijing, first);
    EXPECT_EQ(s.doc.design.PicMT, first);
    // At scale 1 the 570 rows overhang: the middle of the copy, starting 190 columns and 45 rows in.
    EXPECT_EQ(largestDifference(first, {0, 0}, session.source(), {190, 45}, {380, 480}), 0);

    session.fit({25, 10, -10});
    EXPECT_EQ(session.fitSliders(), (FitSliders{25, 10, -10}));
    EXPECT_EQ(s.session.views.Pichuaban, fitPhoto(session.source(), {25, 10, -10}));
    for (const QImage& pic : {s.session.views.Pichuaban, s.doc.design.Picbeijing, s.doc.design.PicMT})
        EXPECT_EQ(pic.size(), QSize(380, 480));
    // Entirely off the canvas: still a white 380 x 480 picture everywhere.
    session.fit({50, -2000, 0});
    for (const QImage& pic : {s.session.views.Pichuaban, s.doc.design.Picbeijing, s.doc.design.PicMT}) {
        ASSERT_EQ(pic.size(), QSize(380, 480));
        EXPECT_TRUE(allWhite(pic, pic.rect()));
    }
    session.fit({40, 0, 0});
    const QImage fitted = s.session.views.Pichuaban;

    // Capture for rotation: the sliders go back to the start values without fitting again.
    int progressCalls = 0;
    session.setProgress([&](int) { ++progressCalls; });
    EXPECT_EQ(session.prepareRotation(), FitSliders{});
    EXPECT_EQ(progressCalls, 381);
    EXPECT_EQ(s.session.views.Pichuaban, fitted);
    session.rotate(0);
    const QImage turned = s.session.views.Pichuaban;
    EXPECT_EQ(s.doc.design.Picbeijing, turned);
    EXPECT_EQ(session.source(), turned);
    EXPECT_EQ(largestDifference(turned, {1, 1}, fitted, {1, 1}, {378, 478}), 0);
    // Each release turns the captured picture, not the last result; a fit then starts from it at scale 1.
    session.rotate(12);
    session.rotate(0);
    EXPECT_EQ(s.session.views.Pichuaban, turned);
    session.restore();
    EXPECT_EQ(s.session.views.Pichuaban, turned);

    ASSERT_TRUE(session.adjustColours({3, 1, 2, 22}));
    ASSERT_TRUE(session.correctSkinTone());
    const QImage working = s.doc.design.PicMT;
    EXPECT_EQ(s.doc.design.Picbeijing, working);
    session.accept();
    EXPECT_EQ(s.doc.design.Picbeijing, working);
    EXPECT_EQ(s.doc.design.PicMT0, working);
    // The design composes from the new photo.
    ASSERT_TRUE(huaban_hecheng2(s));
    EXPECT_EQ(s.session.views.Pichuaban.convertToFormat(QImage::Format_RGB32), working);
}
