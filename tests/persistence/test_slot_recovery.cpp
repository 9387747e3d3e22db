#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SlotStoreFixtures.h"

using namespace ms;
using namespace ms::slottest;

// A store interrupted after its journal is completed from it, whether none, some or all of its
// files had been put in place.
TEST(SlotRecovery, WholeJournalIsCompleted) {
    Folder f;
    std::mt19937 rng = test::seededRng(64);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 2;
    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    const QString journal = slotJournalFile(f.path(), kSlot);
    for (size_t moved : {size_t{0}, size_t{1}, size_t{5}, size_t{8}, size_t{9}}) {
        ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
        std::vector<StagedFile> files;
        ASSERT_TRUE(encodeSlotStore(b.s, kSlot, files));
        ASSERT_EQ(files.size(), 9u);
        EXPECT_TRUE(files.back().target.endsWith("ziyuan/pelvan.ini"));  // the record goes last
        ASSERT_TRUE(stageFiles(journal, f.path(), files));
        ASSERT_TRUE(QFileInfo::exists(journal));
        // As if killed after `moved` renames.
        for (size_t i = 0; i < moved; ++i)
            ASSERT_EQ(std::rename(QFile::encodeName(files[i].temporary).constData(),
                                  QFile::encodeName(files[i].target).constData()),
                      0);
        ASSERT_TRUE(recoverSlotStores(f.path())) << moved;
        EXPECT_FALSE(QFileInfo::exists(journal)) << moved;
        for (const StagedFile& file : files) {
            EXPECT_FALSE(QFileInfo::exists(file.temporary)) << moved;
            EXPECT_EQ(bytesOf(file.target), file.content) << moved << " " << file.target.toStdString();
        }
        ASSERT_TRUE(linshi_dckelm(r, kSlot)) << moved;
        EXPECT_TRUE(restoredAs(r, b, kSlot)) << moved;
    }
}

// A journal that cannot be followed whole is dropped with the temporaries: the old slot stays.
TEST(SlotRecovery, JournalThatCannotBeFollowedIsUndone) {
    Folder f;
    std::mt19937 rng = test::seededRng(65);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 6;
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    const std::map<QString, QByteArray> old = slotFolders(f.path());
    const QString journal = slotJournalFile(f.path(), kSlot);
    std::vector<StagedFile> files;
    ASSERT_TRUE(encodeSlotStore(b.s, kSlot, files));
    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));

    const std::vector<std::pair<const char*, std::function<void()>>> breaks = {
        {"temporary missing", [&] { QFile::remove(files[5].temporary); }},
        {"record's temporary missing", [&] { QFile::remove(files.back().temporary); }},
        {"temporary replaced",
         [&] {
             const QString other = files[2].temporary + ".other";
             QFile t(other);
             ASSERT_TRUE(t.open(QIODevice::WriteOnly));
             t.write(files[2].content);
             t.close();
             ASSERT_EQ(std::rename(QFile::encodeName(other).constData(),
                                   QFile::encodeName(files[2].temporary).constData()),
                       0);
         }},
        {"temporary cut short", [&] { ASSERT_TRUE(QFile::resize(files[0].temporary, 1000)); }},
        {"journal cut short", [&] { ASSERT_TRUE(QFile::resize(journal, QFileInfo(journal).size() - 3)); }},
        {"journal changed",
         [&] {
             QByteArray text = bytesOf(journal);
             text.replace("kelm/", "kelm//");
             QFile j(journal);
             ASSERT_TRUE(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
             j.write(text);
         }},
    };
    for (const auto& [what, breakIt] : breaks) {
        ASSERT_TRUE(stageFiles(journal, f.path(), files)) << what;
        breakIt();
        ASSERT_TRUE(recoverSlotStores(f.path())) << what;
        EXPECT_TRUE(slotFolders(f.path()) == old) << what;  // no journal, no temporary, old files
        ASSERT_TRUE(linshi_dckelm(r, kSlot)) << what;
        EXPECT_TRUE(restoredAs(r, a, kSlot)) << what;
    }

    // A whole journal that names a file outside the slot is not followed, and the file it names as
    // its temporary is not the slot's to remove.
    const QString portrait = f.file("ziyuan/huaban.bmp");
    const QByteArray portraitBytes = bytesOf(portrait);
    const QByteArray foreign = "not a portrait";
    {
        QFile t(portrait + ".kelm6.new");
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(foreign);
    }
    // Written as the journal format has it, with the identity of the file it names.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(portrait + ".kelm6.new").constData(), &st), 0);
    QByteArray text =
        "ms-staged-files 2\n" + QByteArray::number(static_cast<qint64>(st.st_size)) + '\t' +
        QByteArray::number(static_cast<quint64>(st.st_ino)) + '\t' +
        QByteArray::number(static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec) +
        "\tziyuan/huaban.bmp.kelm6.new\tziyuan/huaban.bmp\n";
    text += "end\t1\t" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
    {
        QFile j(journal);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write(text);
    }
    ASSERT_TRUE(recoverSlotStores(f.path()));
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(bytesOf(portrait), portraitBytes);
    EXPECT_EQ(bytesOf(portrait + ".kelm6.new"), foreign);
}

// Only something outside the studio removes a temporary after others were put in place. Neither
// design can be made whole then: the slot restores nothing and says so, and can be stored again.
TEST(SlotRecovery, StoreThatCanBeNeitherCompletedNorUndoneClosesTheSlot) {
    Folder f;
    std::mt19937 rng = test::seededRng(69);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 5;
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    std::vector<StagedFile> files;
    ASSERT_TRUE(encodeSlotStore(b.s, kSlot, files));
    ASSERT_TRUE(stageFiles(slotJournalFile(f.path(), kSlot), f.path(), files));
    for (size_t i = 0; i < 3; ++i)
        ASSERT_EQ(std::rename(QFile::encodeName(files[i].temporary).constData(),
                              QFile::encodeName(files[i].target).constData()),
                  0);
    ASSERT_TRUE(QFile::remove(files[5].temporary));
    const Status st = recoverSlotStores(f.path());
    EXPECT_EQ(st.code, StatusCode::Damaged);
    EXPECT_TRUE(st.message.contains("第 5 号")) << st.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(slotJournalFile(f.path(), kSlot)));
    for (const StagedFile& file : files) EXPECT_FALSE(QFileInfo::exists(file.temporary));
    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    const QImage before = r.doc.design.PicMT;
    EXPECT_EQ(linshi_dckelm(r, kSlot).code, StatusCode::Damaged);
    EXPECT_EQ(r.doc.design.PicMT, before);
    ASSERT_TRUE(recoverSlotStores(f.path()));  // settled: nothing left to report
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    ASSERT_TRUE(linshi_dckelm(r, kSlot));
    EXPECT_TRUE(restoredAs(r, a, kSlot));
}

// Recovery removes what interrupted stores and atomic writes of slot files leave, and nothing else.
TEST(SlotRecovery, RemovesOnlyLeftoversOfSlotFiles) {
    Folder f;
    std::mt19937 rng = test::seededRng(66);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 2;
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    std::vector<StagedFile> files;
    ASSERT_TRUE(encodeSlotStore(b.s, kSlot, files));
    const std::map<QString, QByteArray> old = slotFolders(f.path());
    auto put = [&](const QString& rel) {
        QFile file(f.file(rel));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << rel.toStdString();
        file.write("leftover or not");
    };
    // Leftovers: the temporaries of a store killed before its journal, what a killed atomic write
    // leaves next to a slot file, a temporary, a journal and the design state file, and a link at a
    // temporary's name (the link goes, what it points to stays).
    for (const StagedFile& file : files) put(QDir(f.path()).relativeFilePath(file.temporary));
    for (const char* rel :
         {"kelm/kelm2.bmp.AbCdEf", "kelm/faxingkelm2.tta.Zz09aQ", "ziyuan/pelvan.ini.XyZabc",
          "ziyuan/kelm2p.tta.kelm2.new.QwErTy", "kelm/kelm2.journal.Qwerty", "kelm/kelm7.journal.aaaaaa",
          "kelm/kelmx8.bmp.kelm8.new", "ziyuan/pelvan.ini.kelm3.new"})
        put(rel);
    put("outside.bmp");
    ASSERT_TRUE(QFile::link(f.file("outside.bmp"), f.file("kelm/kelmx5.bmp.kelm5.new")));
    // Not leftovers: other names, other slots' patterns that do not fit, other folders, a folder.
    const std::vector<QString> kept = {
        "kelm/kelm2.bmp.bak",    "kelm/kelm2.bmp.AbCdE",        "kelm/kelm2.bmp.AbCdEfg",
        "kelm/kelm2.bmp.AbC-Ef", "kelm/kelm9.bmp.kelm9.new",    "kelm/kelm2.bmp.kelm3.new",
        "kelm/kelm2.bmp.new",    "ziyuan/huaban.bmp.AbCdEf",    "kelm/yanjinzkelm2.tta.AbCdEf",
        "kelm/notes.txt",        "ziyuan/kelm2.tta.kelm2.new.x"};
    for (const QString& rel : kept) put(rel);
    for (const char* rel : {"temp/kelm2.bmp.kelm2.new", "kelm2.bmp.kelm2.new", "temp/kelm2.bmp.AbCdEf"})
        put(rel);
    ASSERT_TRUE(QDir(f.path()).mkpath("kelm/kelm2.bmp.Abcdef"));
    put("kelm/kelm2.bmp.Abcdef/inside");

    ASSERT_TRUE(recoverSlotStores(f.path()));
    std::map<QString, QByteArray> expected = old;
    for (const QString& rel : kept) expected[rel] = "leftover or not";
    expected["kelm/kelm2.bmp.Abcdef"] = QByteArray();
    std::map<QString, QByteArray> now = slotFolders(f.path());
    now["kelm/kelm2.bmp.Abcdef"] = QByteArray();  // a folder: its bytes do not count
    EXPECT_EQ(names(now), names(expected));
    EXPECT_TRUE(now == expected);
    for (const char* rel : {"temp/kelm2.bmp.kelm2.new", "kelm2.bmp.kelm2.new", "temp/kelm2.bmp.AbCdEf",
                            "outside.bmp", "kelm/kelm2.bmp.Abcdef/inside"})
        EXPECT_TRUE(QFileInfo::exists(f.file(rel))) << rel;
    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    ASSERT_TRUE(linshi_dckelm(r, kSlot));
    EXPECT_TRUE(restoredAs(r, a, kSlot));
}

// A journal whose files cannot all be put in place yet keeps the slot closed: no restore sees the
// files that did move, and no other store runs over it. Once the obstacle goes the store completes.
TEST(SlotRecovery, UnfinishedStoreIsNeitherRestoredNorOverwritten) {
    Folder f;
    std::mt19937 rng = test::seededRng(67);
    Design a(f, 0, rng), b(f, 1, rng);
    constexpr int kSlot = 8;
    ASSERT_TRUE(linshi_bckelm(a.s, kSlot));
    std::vector<StagedFile> files;
    ASSERT_TRUE(encodeSlotStore(b.s, kSlot, files));
    ASSERT_TRUE(stageFiles(slotJournalFile(f.path(), kSlot), f.path(), files));
    // The canvas picture's place is taken by a folder with something in it: that rename fails.
    const QString canvas = f.file("kelm/kelmx8.bmp");
    ASSERT_TRUE(QFile::remove(canvas));
    ASSERT_TRUE(QDir().mkpath(canvas));
    {
        QFile inside(canvas + "/inside");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }
    const Status recovered = recoverSlotStores(f.path());
    EXPECT_EQ(recovered.code, StatusCode::WriteFailed);
    EXPECT_TRUE(recovered.message.contains("8")) << recovered.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(slotJournalFile(f.path(), kSlot)));

    StudioState r;
    ASSERT_TRUE(initialiseStudio(r, f.path()));
    const QImage before = r.doc.design.PicMT;
    const Status restored = linshi_dckelm(r, kSlot);
    EXPECT_EQ(restored.code, StatusCode::Damaged);
    EXPECT_EQ(r.doc.design.PicMT, before);
    EXPECT_EQ(linshi_bckelm(a.s, 1).code, StatusCode::WriteFailed);
    EXPECT_FALSE(ProfileFile::readSection(designStateFile(a.s), "kelm1").has_value());

    ASSERT_TRUE(QDir(canvas).removeRecursively());
    ASSERT_TRUE(recoverSlotStores(f.path()));
    ASSERT_TRUE(linshi_dckelm(r, kSlot));
    EXPECT_TRUE(restoredAs(r, b, kSlot));
}
