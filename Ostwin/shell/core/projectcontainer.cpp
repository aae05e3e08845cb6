#include "projectcontainer.h"

#include <bytestream.h>

#include "imagehelpers.h"
#include "rawimagestring.h"

namespace ORV {

namespace {

using GUI_EX::ByteReader;
using GUI_EX::ByteWriter;
using K = ResourceKind;

// Other entries 1..9 are stored; entry 0 never is.
constexpr int kStoredOtherEntries = kOtherEntryCount - 1;

// The list order of the sections, whose counters follow them.
constexpr K kSectionOrder[] = {K::Script, K::Object,   K::Font,   K::Particle, K::Animation,
                               K::Layer,  K::Image,    K::Sprite, K::Sound};

void PutId(ByteWriter& w, int v) { w.Put32(static_cast<std::uint32_t>(v)); }

// One codec per record: Field(io, value) writes or reads the same field, so
// writer and reader cannot drift apart.
struct Out {
    ByteWriter& w;
    void Str(const std::string& s) { w.PutPackedString(s); }
    void I32(const int& v) { PutId(w, v); }
    void U16(const std::uint16_t& v) { w.Put16(v); }
    void U8(const std::uint8_t& v) { w.Put8(v); }
    void Origin(const int& v) { w.Put16(static_cast<std::uint16_t>(v)); }
    void Image(const QImage& img) { w.PutPackedString(ImageToRawString(img)); }
    // A thumbnail never made is stored as "" rather than a 0 x 0 image.
    void Thumbnail(const QImage& img) {
        w.PutPackedString(img.width() == 0 && img.height() == 0 ? std::string{} : ImageToRawString(img));
    }
};

struct In {
    ByteReader& r;
    void Str(std::string& s) { s = r.GetPackedString(); }
    void I32(int& v) { v = r.GetI32(); }
    void U16(std::uint16_t& v) { v = r.Get16(); }
    void U8(std::uint8_t& v) { v = r.Get8(); }
    void Origin(int& v) { v = r.GetI16(); }
    void Image(QImage& img) { img = RawStringToImage(r.GetPackedString()); }
    void Thumbnail(QImage& img) {
        std::string raw = r.GetPackedString();
        img = raw.empty() ? QImage{} : RawStringToImage(raw);
    }
};

template <class IO, class R> void Head(IO& io, R& rec) {
    io.Str(rec.name);
    io.I32(rec.id);
}

template <class IO, class R> void Fields(IO& io, R& rec) {  // animation, particle, sound
    Head(io, rec);
    io.Str(rec.data);
}
template <class IO, class R> requires std::is_same_v<std::remove_const_t<R>, ScriptRecord>
void Fields(IO& io, R& rec) {
    Head(io, rec);
    io.Str(rec.text);
}
template <class IO, class R> requires std::is_same_v<std::remove_const_t<R>, ObjectRecord>
void Fields(IO& io, R& rec) {
    Head(io, rec);
    io.I32(rec.spriteId);
    io.U16(rec.frame);
    io.U16(rec.depth);
    io.U8(rec.visible);
    io.Str(rec.blob);
}
template <class IO, class R> requires std::is_same_v<std::remove_const_t<R>, FontRecord>
void Fields(IO& io, R& rec) {
    Head(io, rec);
    io.Str(rec.settings);
}
template <class IO, class R> requires std::is_same_v<std::remove_const_t<R>, LayerRecord>
void Fields(IO& io, R& rec) {
    Head(io, rec);
    io.Str(rec.mapBlob);
    io.Thumbnail(rec.thumbnail);
}
template <class IO, class R> requires std::is_same_v<std::remove_const_t<R>, ImageRecord>
void Fields(IO& io, R& rec) {
    Head(io, rec);
    io.Image(rec.picture);
    io.Str(rec.settings);
}
// Sprite frames are counted in 32 bits, handled by the section code.
template <class IO, class R> requires std::is_same_v<std::remove_const_t<R>, SpriteRecord>
void Fields(IO& io, R& rec) {
    Head(io, rec);
    io.Origin(rec.originX);
    io.Origin(rec.originY);
}

// Frames that did not decode become transparent and frames of another size
// are scaled to the first good frame's size, so every frame has one size.
void FitFrames(std::vector<QImage>& frames) {
    QSize size(1, 1);
    for (const QImage& f : frames) {
        if (!f.isNull()) {
            size = f.size();
            break;
        }
    }
    for (QImage& f : frames) {
        if (f.isNull()) f = TransparentImage(size.width(), size.height());
        else if (f.size() != size) f = ResizeNearest(f, size.width(), size.height());
    }
}

// Steps after whole sections when saving: scripts, objects, fonts with
// particles, animations, layers. Loading steps after each of these sections.
bool StepsAfterSectionOnSave(K kind) {
    return kind == K::Script || kind == K::Object || kind == K::Particle || kind == K::Animation ||
           kind == K::Layer;
}
bool StepsAfterSectionOnLoad(K kind) {
    return kind != K::Image && kind != K::Sprite && kind != K::Sound;
}
bool StepsPerItem(K kind) { return kind == K::Image || kind == K::Sprite; }

template <K Kind> bool WriteSection(const ProjectModel& model, ByteWriter& w, Progress& progress) {
    Out out{w};
    for (const auto& rec : model.List<Kind>()) {
        Fields(out, rec);
        if constexpr (Kind == K::Sprite) {
            w.Put32(static_cast<std::uint32_t>(rec.frames.size()));
            for (const QImage& f : rec.frames) out.Image(f);
        }
        if (StepsPerItem(Kind) && !progress.Step()) return false;
    }
    PutId(w, model.NextId(Kind));
    return !StepsAfterSectionOnSave(Kind) || progress.Step();
}

template <K Kind>
ContainerResult ReadSection(ByteReader& r, int count, ProjectModel& model, Progress& progress) {
    In in{r};
    for (int i = 0; i < count; ++i) {
        RecordOf<Kind> rec;
        Fields(in, rec);
        if constexpr (Kind == K::Sprite) {
            std::uint32_t frames = r.Get32();
            // Every frame takes at least its length byte.
            if (!r.Ok() || frames > r.Remaining()) return ContainerResult::Damaged;
            rec.frames.resize(frames);
            for (QImage& f : rec.frames) in.Image(f);
            FitFrames(rec.frames);
        }
        if (!r.Ok()) return ContainerResult::Damaged;
        model.AppendStored<Kind>(std::move(rec));
        if (StepsPerItem(Kind) && !progress.Step()) return ContainerResult::Cancelled;
    }
    int counter = r.GetI32();
    if (!r.Ok()) return ContainerResult::Damaged;
    model.RestoreNextId(Kind, counter);
    if (StepsAfterSectionOnLoad(Kind) && !progress.Step()) return ContainerResult::Cancelled;
    return ContainerResult::Ok;
}

template <class F> auto ForKind(K kind, F&& f) {
    switch (kind) {
    case K::Image: return f(std::integral_constant<K, K::Image>{});
    case K::Sprite: return f(std::integral_constant<K, K::Sprite>{});
    case K::Animation: return f(std::integral_constant<K, K::Animation>{});
    case K::Particle: return f(std::integral_constant<K, K::Particle>{});
    case K::Font: return f(std::integral_constant<K, K::Font>{});
    case K::Sound: return f(std::integral_constant<K, K::Sound>{});
    case K::Script: return f(std::integral_constant<K, K::Script>{});
    case K::Object: return f(std::integral_constant<K, K::Object>{});
    case K::Layer:
    case K::Other: break;
    }
    return f(std::integral_constant<K, K::Layer>{});
}

}  // namespace

ContainerResult WriteProjectContainer(const ProjectModel& model, Progress& progress,
                                      std::string& out) {
    progress.Start("Save...", model.Count(K::Image) + model.Count(K::Sprite) + kStoredOtherEntries);
    ByteWriter w;
    for (K kind : kSectionOrder) w.Put16(static_cast<std::uint16_t>(model.Count(kind)));
    w.Put16(kStoredOtherEntries);
    for (K kind : kSectionOrder) {
        bool go = ForKind(kind, [&](auto k) { return WriteSection<k.value>(model, w, progress); });
        if (!go) return ContainerResult::Cancelled;
    }
    for (int page = 0; page < kListKindCount; ++page)
        PutId(w, model.Zoom(static_cast<K>(page)));
    for (int e = 1; e < kOtherEntryCount; ++e) {
        w.PutPackedString(model.Other()[static_cast<std::size_t>(e)]);
        if (!progress.Step()) return ContainerResult::Cancelled;
    }
    out = w.Take();
    return ContainerResult::Ok;
}

ContainerResult ReadProjectContainer(std::string_view bytes, ProjectModel& model,
                                     Progress& progress) {
    ByteReader r(bytes);
    int counts[kListKindCount + 1];
    for (int& c : counts) c = r.Get16();
    if (!r.Ok()) return ContainerResult::Damaged;
    // At most nine entries fit the Other list besides the unstored Colors.
    const int otherCount = std::min(counts[kListKindCount], kStoredOtherEntries);
    const int images = counts[6], sprites = counts[7];
    progress.Start("Loading...", otherCount + sprites + images);
    for (int s = 0; s < kListKindCount; ++s) {
        ContainerResult res = ForKind(kSectionOrder[s], [&](auto k) {
            return ReadSection<k.value>(r, counts[s], model, progress);
        });
        if (res != ContainerResult::Ok) return res;
    }
    for (int page = 0; page < kListKindCount; ++page) {
        int zoom = r.GetI32();
        if (!r.Ok()) return ContainerResult::Damaged;
        model.SetZoom(static_cast<K>(page), zoom);
    }
    for (int e = 1; e <= otherCount; ++e) {
        std::string entry = r.GetPackedString();
        if (!r.Ok()) return ContainerResult::Damaged;
        model.OtherEntry(e) = std::move(entry);
        if (!progress.Step()) return ContainerResult::Cancelled;
    }
    return ContainerResult::Ok;
}

}  // namespace ORV
