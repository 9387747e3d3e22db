#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SlotStoreFixtures.h"

using namespace ms;
using namespace ms::slottest;

TEST(SlotStore, StoreThenRestoreGivesBackTheWholeDesignBitForBit) {
    Folder f;
    std::mt19937 rng = test::seededRng(61);
    Design a(f, 0, rng);
    Design current(f, 1, rng);
    constexpr int kSlot = 3;
    StudioState& s = current.s;
    Design stored(f, 2, rng);
    ASSERT_TRUE(linshi_bckelm(stored.s, kSlot));
    // The slot's photo and what it shows are its own files: 24-bit bitmaps of the working photo
    // and of the canvas view, pixel for pixel.
    for (const auto& [rel, picture] :
         {std::pair{QString("kelm/kelm3.bmp"), stored.s.doc.design.PicMT},
          std::pair{QString("kelm/kelmx3.bmp"), stored.s.session.views.Pichuaban}}) {
        const QByteArray bytes = bytesOf(f.file(rel));
        ASSERT_GT(bytes.size(), 54) << rel.toStdString();
        EXPECT_TRUE(bytes.startsWith("BM")) << rel.toStdString();
        EXPECT_EQ(bytes.at(28), 24) << rel.toStdString();
        QImage read;
        ASSERT_TRUE(loadPicture(f.file(rel), PicturePurpose::Canvas, read)) << rel.toStdString();
        EXPECT_EQ(read, picture.convertToFormat(QImage::Format_RGB32)) << rel.toStdString();
    }
    // A store leaves no journal and no temporary behind.
    const std::vector<QString> expected = {
        "kelm/faxingkelm3.tta", "kelm/fuzhuangkelm3.tta", "kelm/kelm3.bmp",    "kelm/kelmx3.bmp",
        "kelm/meimaokelm3.tta", "kelm/zuixingkelm3.tta",  "ziyuan/huaban.bmp", "ziyuan/kelm3.tta",
        "ziyuan/kelm3p.tta",    "ziyuan/pelvan.ini"};
    EXPECT_EQ(names(slotFolders(f.path())), expected);

    ASSERT_TRUE(linshi_dckelm(s, kSlot));
    EXPECT_TRUE(restoredAs(s, stored, kSlot));
    EXPECT_FALSE(restoredAs(s, a, kSlot));  // the comparison tells designs apart

    // Stored again with an empty cut-out and no clothing: black pictures and a transparent grid.
    stored.s.doc.design.PicRGB = QImage();
    stored.s.doc.design.PicA = QImage();
    stored.s.doc.grids.clothing = PixelGrid();
    ASSERT_TRUE(linshi_bckelm(stored.s, kSlot));
    ASSERT_TRUE(linshi_dckelm(s, kSlot));
    QImage black(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(s.doc.design.PicRGB, black);
    EXPECT_EQ(s.doc.design.PicA, black);
    EXPECT_EQ(s.doc.design.PicMT, stored.s.doc.design.PicMT);
    const QSize clothing = kindInfo(Kind::fuzhuang).size;
    EXPECT_EQ(s.doc.grids.clothing, PixelGrid(clothing.width(), clothing.height()));
}

TEST(SlotStore, OtherSlotsSectionsAndFilesAreUntouched) {
    Folder f;
    std::mt19937 rng = test::seededRng(62);
    Design a(f, 0, rng), b(f, 1, rng);
    for (int slot : {2, 6}) ASSERT_TRUE(linshi_bckelm(a.s, slot));
    // Lines the studio did not write itself stay too.
    ASSERT_TRUE(ProfileFile::writeString(designStateFile(a.s), "notes", "owner", "门店一"));
    const auto sectionSpan = [](const QByteArray& ini) {
        const qsizetype begin = ini.indexOf("[kelm5]");
        const qsizetype next = begin < 0 ? -1 : ini.indexOf("\r\n[", begin);
        return std::pair{begin, next < 0 ? ini.size() : next + 2};
    };

    const std::map<QString, QByteArray> before = slotFolders(f.path());
    ASSERT_TRUE(linshi_bckelm(b.s, 5));  // a new section
    std::map<QString, QByteArray> after = slotFolders(f.path());
    const QByteArray ini = after["ziyuan/pelvan.ini"];
    EXPECT_TRUE(ini.startsWith(before.at("ziyuan/pelvan.ini")));
    EXPECT_EQ(sectionSpan(ini).second, ini.size());  // appended at the end
    for (const auto& [name, bytes] : before)
        if (name != "ziyuan/pelvan.ini") {
            EXPECT_EQ(after.at(name), bytes) << name.toStdString();
        }

    ASSERT_TRUE(linshi_bckelm(a.s, 5));  // a section replaced in place
    const std::map<QString, QByteArray> again = slotFolders(f.path());
    const QByteArray ini2 = again.at("ziyuan/pelvan.ini");
    const auto [b1, e1] = sectionSpan(ini);
    const auto [b2, e2] = sectionSpan(ini2);
    EXPECT_EQ(ini2.left(b2), ini.left(b1));
    EXPECT_EQ(ini2.mid(e2), ini.mid(e1));
    EXPECT_NE(ini2.mid(b2, e2 - b2), ini.mid(b1, e1 - b1));
    EXPECT_EQ(names(again), names(after));
    for (const auto& [name, bytes] : after)
        if (!name.contains("kelm5") && !name.endsWith("kelmx5.bmp") && name != "ziyuan/pelvan.ini") {
            EXPECT_EQ(again.at(name), bytes) << name.toStdString();
        }
    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    for (int slot : {2, 6, 5}) {
        ASSERT_TRUE(linshi_dckelm(r, slot)) << slot;
        EXPECT_TRUE(restoredAs(r, a, slot)) << slot;
    }
}

// A store that cannot write all of its files (a full disk, an unwritable folder) fails as a whole:
// the old slot stays byte for byte, nothing of the new one is left, and the failure is reported.
TEST(SlotStore, FailedStoreLeavesTheOldSlotWhole) {
    Folder f;
    std::mt19937 rng = test::seededRng(63);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 4;
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    const std::map<QString, QByteArray> old = slotFolders(f.path());
    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    auto oldSlotWhole = [&](const std::string& what) {
        const std::map<QString, QByteArray> now = slotFolders(f.path());
        EXPECT_EQ(names(now), names(old)) << what;  // no temporary, no journal
        EXPECT_TRUE(now == old) << what;
        ASSERT_TRUE(recoverSlotStores(f.path())) << what;
        EXPECT_TRUE(slotFolders(f.path()) == old) << what;
        ASSERT_TRUE(linshi_dckelm(r, kSlot)) << what;
        EXPECT_TRUE(restoredAs(r, a, kSlot)) << what;
    };

    // Full disk: at the first file, and after the grid files (they fit, the bitmaps do not).
    for (const rlim_t limit : {rlim_t{1000}, rlim_t{200'000}}) {
        const test::ChildEnd end = test::runInChild(
            [&] { return linshi_bckelm(b.s, kSlot).code == StatusCode::WriteFailed; }, 30, limit);
        EXPECT_EQ(end, test::ChildEnd::Passed) << "limit " << limit;
        oldSlotWhole("limit " + std::to_string(limit));
    }
    for (const char* sub : {"kelm", "ziyuan"}) {
        Status st;
        {
            const UnwritableFolder locked(f.file(sub));
            if (!locked.holds()) GTEST_SKIP() << "cannot make a folder unwritable here";
            st = linshi_bckelm(b.s, kSlot);
        }
        EXPECT_EQ(st.code, StatusCode::WriteFailed) << sub;
        EXPECT_TRUE(st.message.contains("保存设计失败")) << st.message.toStdString();
        oldSlotWhole(sub);
    }
    // No photo on the canvas: refused before anything is written.
    Design none(f, 2, rng);
    none.s.doc.design.PicMT = QImage();
    EXPECT_EQ(linshi_bckelm(none.s, kSlot).code, StatusCode::Refused);
    oldSlotWhole("no photo");
}

// Starts a child that stores the two designs by turns for ever, `first` first, and waits until it
// has begun its first store: the child writes a byte to `started` as each store begins. -1 if it
// never began.
pid_t startStoring(const std::array<Design*, 2>& designs, int first, int slot, const int (&pipe)[2]) {
    int i = first;
    const pid_t child = test::startRepeating([&] {
        const char mark = 's';
        if (::write(pipe[1], &mark, 1) != 1) _exit(1);
        (void)linshi_bckelm(designs[static_cast<size_t>(i++ % 2)]->s, slot);
    });
    if (child < 0) return -1;
    char mark = 0;
    if (::read(pipe[0], &mark, 1) == 1) return child;
    test::killAfter(child, 0);
    return -1;
}

// Stores alternating two designs are killed at random moments, 100 times. After each kill the
// start-up recovery leaves nothing behind and the slot restores to exactly one of the two designs.
TEST(SlotStore, KilledStoresLeaveExactlyTheOldOrTheNewDesign) {
    Folder f;
    std::mt19937 rng = test::seededRng(68);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 7;
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    const std::vector<QString> files = slotFolderNames(f.path());
    const QString journal = slotJournalFile(f.path(), kSlot);
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    // How long a child's first store takes here (a forked child is slower than its parent while it
    // copies the memory it writes), measured from the start of its first store to its second.
    const std::array<Design*, 2> designs{&a, &b};
    const pid_t probe = startStoring(designs, 1, kSlot, started);
    ASSERT_GE(probe, 0);
    const auto begun = std::chrono::steady_clock::now();
    char mark = 0;
    ASSERT_EQ(::read(started[0], &mark, 1), 1);
    double range = static_cast<double>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun)
            .count());
    test::killAfter(probe, 0);
    ASSERT_TRUE(recoverSlotStores(f.path()));
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    int stored = 0;  // the design in the slot

    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    int kept = 0, replaced = 0, staging = 0, renaming = 0, finished = 0;
    for (int round = 0; round < 100; ++round) {
        // Each child starts with the design that is not in the slot.
        const pid_t child = startStoring(designs, 1 - stored, kSlot, started);
        ASSERT_GE(child, 0) << "round " << round;
        test::killAfter(child, static_cast<unsigned>(rng() % (static_cast<unsigned>(range) + 1)));
        // A child whose first store was finished began another one. The range of the kills follows
        // the stores as they get slower or faster, so that about one kill in ten comes after the end
        // of the first store and all others during it.
        ASSERT_EQ(::fcntl(started[0], F_SETFL, O_NONBLOCK), 0);
        bool done = false;
        while (::read(started[0], &mark, 1) == 1) done = true;
        ASSERT_EQ(::fcntl(started[0], F_SETFL, 0), 0);
        finished += done;
        range *= done ? 0.91 : 1.01;
        if (QFileInfo::exists(journal))
            ++renaming;
        else if (slotFolderNames(f.path()) != files)
            ++staging;
        ASSERT_TRUE(recoverSlotStores(f.path())) << "round " << round;
        ASSERT_EQ(slotFolderNames(f.path()), files) << "round " << round;
        ASSERT_TRUE(linshi_dckelm(r, kSlot)) << "round " << round;
        const int which = restoredDesign(r, a, b, kSlot);
        ASSERT_GE(which, 0) << "round " << round;
        ++(which == stored ? kept : replaced);
        stored = which;
    }
    ::close(started[0]);
    ::close(started[1]);
    std::printf(
        "100 kills: %d left the design that was in the slot, %d the new one; %d while writing "
        "temporaries, %d after the journal, %d after the first store (last range: %.0f us)\n",
        kept, replaced, staging, renaming, finished, range);
}
