/*
 * Turns the clip entries of the JSON asset into two tables of ready clips and answers lookups by
 * number or name. The first Instance call loads the asset and passes its entries through
 * FromEntries; later calls return the same object. A lookup that finds nothing gives a null clip.
 */
#include "framework/AudioCollection.h"

#include "engine/Resources.h"

namespace {

struct AudioCollectionAsset {
    std::vector<AudioCollection::ClipEntry> sfxClips;
    std::vector<AudioCollection::ClipEntry> musicClips;
    ENGINE_JSON_FIELDS(AudioCollectionAsset, sfxClips, musicClips)
};

// An empty name still takes a slot, as null, so the clips after it keep their numbers: entries
// "a", "", "b" leave "b" at 2.
std::vector<engine::AudioClipPtr> MakeClips(const std::vector<AudioCollection::ClipEntry>& in) {
    std::vector<engine::AudioClipPtr> out;
    out.reserve(in.size());
    for (const auto& e : in)
        out.push_back(e.name.empty() ? nullptr : engine::AudioClip::Make(e.name, e.length));
    return out;
}

}  // namespace

AudioCollection& AudioCollection::Instance() {
    static AudioCollection instance = [] {
        AudioCollectionAsset asset;
        engine::Resources::Load("AudioCollection", asset);  // logs its own failure
        return FromEntries(asset.sfxClips, asset.musicClips);
    }();
    return instance;
}

AudioCollection AudioCollection::FromEntries(const std::vector<ClipEntry>& sfx,
                                             const std::vector<ClipEntry>& music) {
    AudioCollection c;
    c.sfxClips = MakeClips(sfx);
    c.musicClips = MakeClips(music);
    return c;
}

engine::AudioClipPtr AudioCollection::At(const std::vector<engine::AudioClipPtr>& table,
                                         int index) {
    // A negative index is refused before the cast, which would turn it into a huge position.
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<std::size_t>(index)];
}

engine::AudioClipPtr AudioCollection::Named(const std::vector<engine::AudioClipPtr>& table,
                                            std::string_view name) {
    for (const auto& clip : table)
        if (clip && clip->name == name) return clip;
    return nullptr;
}
