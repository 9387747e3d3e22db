// Shared by the slot store and recovery tests: designs with photograph-like pictures, a program
// folder of their own, what a slot restores to, and a folder nothing can be written to.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

#include "compositor/Composition.h"
#include "persistence/DesignSlots.h"
#include "persistence/SlotJournal.h"
#include "platform/PictureFile.h"
#include "platform/ProfileFile.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/TestSeed.h"

namespace ms::slottest {

using test::bytesOf;

// A picture with the structure of a photograph: a shaded face on a graded background with grain,
// so that a pixel moved, dropped, swapped in colour or rounded shows.
inline QImage photoLike(std::mt19937& rng) {
    QImage img(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    const double cx = 150 + rng() % 80, cy = 200 + rng() % 80, radius = 100 + rng() % 40;
    const int tint = static_cast<int>(rng() % 60);
    std::uniform_int_distribution<int> grain(-8, 8);
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const double d = std::hypot(x - cx, (y - cy) * 0.8);
            const bool face = d < radius;
            const int r = (face ? 225 - static_cast<int>(d / 3) : 40 + y / 6 + tint) + grain(rng);
            const int g = (face ? 185 - static_cast<int>(d / 3) : 60 + x / 8) + grain(rng);
            const int b = (face ? 150 - static_cast<int>(d / 4) : 90 + tint) + grain(rng);
            img.setPixel(x, y, qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        }
    return img;
}

// A cut-out mask as the retouch tools leave one: white inside an ellipse, a soft grey edge, black.
inline QImage maskLike(std::mt19937& rng) {
    QImage img(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    const double cx = 170 + rng() % 40, cy = 220 + rng() % 40, radius = 120 + rng() % 30;
    for (int y = 0; y < kCanvasHeight; ++y)
        for (int x = 0; x < kCanvasWidth; ++x) {
            const double d = std::hypot(x - cx, (y - cy) * 0.75);
            const int v = std::clamp(static_cast<int>((radius - d) * 8), 0, 255);
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

// A program folder holding the sample portrait.
struct Folder {
    test::ProgramFolder folder;
    Folder() {
        EXPECT_TRUE(savePictureBmp(folder.file("ziyuan/huaban.bmp"),
                                   test::solidPicture(kCanvasWidth, kCanvasHeight, QColor(50, 60, 70))));
    }
    QString path() const { return folder.path(); }
    QString file(const QString& rel) const { return folder.file(rel); }
};

// A studio on the shared folder with a design of its own: its own component files for every kind,
// geometry, record values, photo, cut-out and mask, prepared and composed.
struct Design {
    StudioState s;
    QImage shown;  // what the slot shows: the canvas view as a stored bitmap gives it back
    Design(const Folder& f, int variant, std::mt19937& rng) {
        EXPECT_TRUE(initialiseStudio(s, f.path()));
        const QString v = QString::number(variant);
        DesignState& d = s.doc.design;
        // Kinds read at a fixed size get files of that size; the others are kept small, which keeps
        // the hundreds of compositions of the kill test short.
        d.faxingname =
            f.folder.component("faxing/dz00" + v + ".tta", test::randomGrid(190, 150 - 10 * variant, rng));
        d.meimaoxingname = f.folder.component("meimao/k00" + v + ".tta", test::randomGrid(180, 40, rng));
        d.zuixingname = f.folder.component("zuixing/k00" + v + ".tta", test::randomGrid(100, 50, rng));
        d.fuzhuangname = f.folder.component("fuzhuang/00" + v + ".tta", test::randomGrid(200, 95, rng));
        d.yanjingname = f.folder.component("yanjing/10" + v + ".tta", test::randomGrid(90, 35, rng));
        d.maoziname = f.folder.component("maozi/20" + v + ".tta", test::randomGrid(190, 125, rng));
        d.erhuanname = f.folder.component("erhuan/30" + v + ".tta", test::randomGrid(40, 32, rng));
        d.xianglianname = f.folder.component("xianglian/40" + v + ".tta", test::randomGrid(100, 70, rng));
        d.woman = variant % 2 == 0;
        d.lipColour = colourValue(12 + variant, 34, 56 + 9 * variant);
        d.zuixingnd = static_cast<int16_t>(-35 + 11 * variant);
        int16_t k = 1;
        for (int16_t* g :
             {&d.geometry.faxingWidth, &d.geometry.mmtopy, &d.geometry.yjtopz, &d.geometry.huzileft,
              &d.geometry.zuixingleft, &d.geometry.yanjingtop, &d.geometry.maoziheight,
              &d.geometry.erhuanleft, &d.geometry.xiangliantop, &d.geometry.fuzhuangtop})
            *g = static_cast<int16_t>((k++ + 7 * variant) * (variant % 2 ? -3 : 2));
        d.PicMT = photoLike(rng);
        d.PicRGB = photoLike(rng);
        d.PicA = maskLike(rng);
        EXPECT_TRUE(huaban_hecheng2(s));
        shown = s.session.views.Pichuaban.convertToFormat(QImage::Format_RGB32);
    }
};

// Every part of a restored design that the slot carries, compared with the design that was stored;
// the first difference is named.
inline testing::AssertionResult restoredAs(const StudioState& r, const Design& stored, int slot) {
    const DesignState& d = r.doc.design;
    const DesignState& e = stored.s.doc.design;
    auto differs = [](const char* what) { return testing::AssertionFailure() << what << " differs"; };
    if (d.PicMT != e.PicMT) return differs("photo");
    if (d.PicRGB != e.PicRGB) return differs("cut-out picture");
    if (d.PicA != e.PicA) return differs("mask");
    const KindGrids& g = r.doc.grids;
    const KindGrids& eg = stored.s.doc.grids;
    if (g.hairstyle != eg.hairstyle) return differs("hairstyle grid");
    if (g.eyebrow != eg.eyebrow) return differs("eyebrow grid");
    if (g.lips != eg.lips) return differs("lips grid");
    if (g.clothing != eg.clothing) return differs("clothing grid");
    LayerGeometry geometry = e.geometry;
    geometry.fuzhuangheight = 0;  // memory only, not part of the record
    if (!(d.geometry == geometry)) return differs("geometry");
    if (d.woman != e.woman || d.lipColour != e.lipColour || d.zuixingnd != e.zuixingnd)
        return differs("record values");
    if (d.yanjingname != e.yanjingname || d.maoziname != e.maoziname || d.erhuanname != e.erhuanname ||
        d.xianglianname != e.xianglianname)
        return differs("accessories");
    QImage shown;
    if (!loadPicture(r.path(QStringLiteral("kelm/kelmx%1.bmp").arg(slot)), PicturePurpose::Canvas, shown))
        return differs("canvas picture (unreadable)");
    if (shown != stored.shown) return differs("canvas picture");
    return testing::AssertionSuccess();
}

// Which of two designs a restore gave, checked whole; -1 after a failure that names the part.
inline int restoredDesign(const StudioState& r, const Design& a, const Design& b, int slot) {
    const Design& guess = r.doc.design.PicMT == a.s.doc.design.PicMT ? a : b;
    const testing::AssertionResult whole = restoredAs(r, guess, slot);
    EXPECT_TRUE(whole) << "neither design whole";
    return whole ? (&guess == &a ? 0 : 1) : -1;
}

// The files of the slot folders (kelm, ziyuan) by path below the program folder, with their bytes.
inline std::map<QString, QByteArray> slotFolders(const QString& programFolder) {
    std::map<QString, QByteArray> out;
    for (const char* sub : {"kelm", "ziyuan"}) {
        QDirIterator it(programFolder + "/" + sub,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QString path = it.next();
            out[QDir(programFolder).relativeFilePath(path)] = bytesOf(path);
        }
    }
    return out;
}

inline std::vector<QString> names(const std::map<QString, QByteArray>& files) {
    std::vector<QString> out;
    for (const auto& [name, bytes] : files) out.push_back(name);
    return out;
}

// The names alone, sorted as names() gives them.
inline std::vector<QString> slotFolderNames(const QString& programFolder) {
    std::vector<QString> out;
    for (const char* sub : {"kelm", "ziyuan"})
        for (const QString& name :
             QDir(programFolder + "/" + sub)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            out.push_back(QString::fromLatin1(sub) + "/" + name);
    std::sort(out.begin(), out.end());
    return out;
}

// Makes a folder unwritable, for root too: root is not stopped by a folder's mode, but is by the
// immutable attribute of file systems that have one. Undone when it goes.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const QString& path) : path_(path), mode_(QFile::permissions(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~UnwritableFolder() {
        int flags = 0;
        if (immutable_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            EXPECT_EQ(::ioctl(fd_, FS_IOC_SETFLAGS, &flags), 0);
        }
        if (fd_ >= 0) ::close(fd_);
        QFile::setPermissions(path_, mode_);
    }
    // Whether nothing can be created in the folder now.
    bool holds() const {
        const QString probe = path_ + "/probe";
        const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        ::close(fd);
        QFile::remove(probe);
        return false;
    }

  private:
    QString path_;
    QFile::Permissions mode_;
    int fd_ = -1;
    bool immutable_ = false;
};

}  // namespace ms::slottest
