// Import of hostile files in the image window and the sprite window, as a
// person does it from the main window: a new item from the "Create" tab,
// the window's import button, a file picked in the chooser. Small files
// whose headers claim enormous pictures (beyond the limits, or within them
// but with pixels that stop short) are refused with a message; a file
// too large for the memory left stops the import with a message instead of
// ending the editor. Either way the window takes the next import and saves
// what the person made.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "ImagePaint.h"
#include "PersonSteps.h"
#include "SpriteView.h"

namespace ORV {
namespace {

namespace fs = std::filesystem;
using namespace ORV::testing;
using K = ResourceKind;
using kittest::ClickOn;

// --- the files ---

QByteArray HostileLe(std::uint32_t v, int bytes) {
  QByteArray b;
  for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xFF);
  return b;
}

QByteArray HostileBe32(std::uint32_t v) {
  QByteArray b;
  for (int shift : {24, 16, 8, 0}) b += char((v >> shift) & 0xFF);
  return b;
}

std::uint32_t HostileCrc32(const QByteArray& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    c ^= std::uint8_t(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

QByteArray HostilePngChunk(const char* type, const QByteArray& data) {
  const QByteArray body = QByteArray(type) + data;
  return HostileBe32(std::uint32_t(data.size())) + body + HostileBe32(HostileCrc32(body));
}

// A PNG of RGBA pixels whose header says width x height and that holds no
// pixel data.
QByteArray ClaimingPng(std::uint32_t width, std::uint32_t height) {
  return QByteArray("\x89PNG\r\n\x1a\n", 8) +
         HostilePngChunk("IHDR", HostileBe32(width) + HostileBe32(height) + QByteArray("\x08\x06\0\0\0", 5)) +
         HostilePngChunk("IEND", {});
}

// A 32-bit BMP whose header says width x height, with 16 bytes of pixels.
QByteArray ClaimingBmp(std::uint32_t width, std::uint32_t height) {
  return "BM" + HostileLe(54 + 16, 4) + HostileLe(0, 4) + HostileLe(54, 4) + HostileLe(40, 4) +
         HostileLe(width, 4) + HostileLe(height, 4) + HostileLe(1, 2) + HostileLe(32, 2) + HostileLe(0, 4) +
         HostileLe(16, 4) + QByteArray(16, '\0') + QByteArray(16, '\x7f');
}

// A run-length PCX of 8 bits x 3 planes from (0, 0) to the given corner,
// with a few bytes of data.
QByteArray ClaimingPcx(std::uint16_t xmax, std::uint16_t ymax) {
  QByteArray h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 8;
  h.replace(8, 4, HostileLe(xmax, 2) + HostileLe(ymax, 2));
  h[65] = 3;
  h.replace(66, 2, HostileLe(std::uint16_t(xmax + 1u), 2));
  return h + QByteArray(16, char(0xC1));
}

// A GIF whose screen and only frame are width x height, with one code of
// data.
QByteArray ClaimingGif(std::uint16_t width, std::uint16_t height) {
  const QByteArray size = HostileLe(width, 2) + HostileLe(height, 2);
  return "GIF89a" + size + QByteArray("\x80\0\0", 3) + QByteArray(6, '\xff') + ',' + HostileLe(0, 4) + size +
         QByteArray("\0\x02\x02\x4c\x01\0;", 7);
}

QByteArray HostilePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes;
}

std::string HostileWrite(const QTemporaryDir& dir, const std::string& name, const QByteArray& bytes) {
  const std::string path = (fs::path(dir.path().toStdString()) / name).string();
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
  return path;
}

// The picture a person imports after the refused ones: 64 x 64 (a new
// sprite's frame size), one colour.
QImage HostileGoodPicture() {
  QImage image(64, 64, QImage::Format_RGBA8888);
  image.fill(QColor(20, 160, 90));
  return image;
}

// --- the windows ---

// A window of an item the main window's "Create" tab makes: its import
// clicked, and the pictures the imports put into the item, as it was stored
// once the window was saved (a new sprite's own blank frame left out).
struct ImportingWindow {
  const char* name;
  K kind;
  std::function<void(Upp::Ctrl&)> clickImport;
  std::function<std::vector<QImage>(const ProjectModel&)> stored;
};

const ImportingWindow kImportingWindows[] = {
    {"image window", K::Image,
     [](Upp::Ctrl& w) {
       ImagePaint& p = As<ImagePaint>(w);
       ClickTab(p, p.ribbon, 0);
       ClickOn(p, p.importButton);
     },
     [](const ProjectModel& p) { return std::vector<QImage>{p.Images().at(0).picture}; }},
    {"sprite window", K::Sprite,
     [](Upp::Ctrl& w) {
       SpriteView& v = As<SpriteView>(w);
       ClickTab(v, v.ribbon, 2);
       ClickOn(v, v.load);
     },
     [](const ProjectModel& p) {
       const std::vector<QImage>& frames = p.Sprites().at(0).frames;
       return std::vector<QImage>(frames.begin() + std::min<std::ptrdiff_t>(1, std::ssize(frames)),
                                  frames.end());
     }},
};

void HostileClickSave(Upp::Ctrl& w) {
  auto& window = static_cast<GUI_EX::TopWindowEx&>(w);
  if (auto* p = dynamic_cast<ImagePaint*>(&w)) {
    ClickTab(*p, p->ribbon, 0);
    ClickOn(*p, p->save);
  } else {
    SpriteView& v = As<SpriteView>(w);
    ClickTab(v, v.ribbon, 0);
    ClickOn(v, v.save);
  }
  EXPECT_EQ(window.GetExitCode(), 1) << "the click on Save reached the window";
}

struct HostileSession {
  QTemporaryDir dir;
  EditorSession s{MakeEditorFolder(dir.path().toStdString(), fs::path(ORVPLAYER_PATH).parent_path()), {}};
  Editor& e = *s.editor;
  HostileSession() { ShowEditor(e); }

  // A new item of the window's kind from the "Create" tab; in its window
  // `inside` runs, then the good picture is imported and the window saved.
  void MakeItem(const ImportingWindow& window, const std::function<void(Upp::Ctrl&)>& inside) {
    const std::string good = HostileWrite(dir, "good.png", HostilePng(HostileGoodPicture()));
    ModalSteps modal;
    modal.steps.push_back([&](Upp::Ctrl& w) {
      inside(w);
      s.files.imageAnswers = {good};
      window.clickImport(w);
      HostileClickSave(w);
    });
    ClickTab(e, e.ribbon, 1);
    ClickOn(e, e.createButtons[std::size_t(PageOf(window.kind))]);
    EXPECT_TRUE(modal.steps.empty());
  }
};

TEST(HostileImport, SmallFilesClaimingEnormousPicturesAreRefusedWithAMessage) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"claims.png", ClaimingPng(65535, 65535)},
      {"wide.png", ClaimingPng(2000000000, 1)},
      {"area.png", ClaimingPng(30000, 30000)},
      {"claims.bmp", ClaimingBmp(65535, 65535)},
      {"claims.pcx", ClaimingPcx(65534, 65534)},
      {"claims.gif", ClaimingGif(65535, 65535)},
      // Within every limit, but 70 bytes cannot hold 256 MiB of pixels.
      {"short.bmp", ClaimingBmp(8192, 8192)},
  };
  for (const ImportingWindow& window : kImportingWindows) {
    SCOPED_TRACE(window.name);
    HostileSession t;
    t.MakeItem(window, [&](Upp::Ctrl& w) {
      for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        t.s.files.imageAnswers = {HostileWrite(dir, f.name, f.bytes)};
        window.clickImport(w);
        EXPECT_EQ(t.s.messages.shown, std::vector<std::string>{"Invalid input"});
        t.s.messages.shown.clear();
      }
    });
    EXPECT_EQ(window.stored(t.s.project), std::vector<QImage>{HostileGoodPicture()});
  }
}

// While it lives, the process may take only `extra` bytes more address
// space than it holds now.
class HostileMemoryLimit {
 public:
  explicit HostileMemoryLimit(std::size_t extra) {
    getrlimit(RLIMIT_AS, &before_);
    std::size_t pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%zu", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    rlimit limit = before_;
    limit.rlim_cur = pages * std::size_t(sysconf(_SC_PAGESIZE)) + extra;
    ok_ = pages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~HostileMemoryLimit() { setrlimit(RLIMIT_AS, &before_); }
  bool Ok() const { return ok_; }

 private:
  rlimit before_{};
  bool ok_ = false;
};

TEST(HostileImport, AFileTooLargeForTheMemoryLeftStopsTheImportAndTheEditorGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  QTemporaryDir dir;
  // 200 MiB of zeros without a block on the disk: within what an image file
  // may be, past the 64 MiB the limit leaves.
  const std::string big = (fs::path(dir.path().toStdString()) / "big.png").string();
  std::ofstream(big, std::ios::binary).close();
  fs::resize_file(big, std::uintmax_t(200) << 20);
  for (const ImportingWindow& window : kImportingWindows) {
    SCOPED_TRACE(window.name);
    HostileSession t;
    t.MakeItem(window, [&](Upp::Ctrl& w) {
      t.s.files.imageAnswers = {big};
      {
        HostileMemoryLimit limit(std::size_t(64) << 20);
        ASSERT_TRUE(limit.Ok());
        window.clickImport(w);
      }
      EXPECT_EQ(t.s.messages.shown,
                std::vector<std::string>{"There is not enough memory for this action; it was stopped."});
      t.s.messages.shown.clear();
    });
    EXPECT_TRUE(t.s.messages.shown.empty());
    EXPECT_EQ(window.stored(t.s.project), std::vector<QImage>{HostileGoodPicture()});
  }
}

}  // namespace
}  // namespace ORV
