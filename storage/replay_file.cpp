/*
 * Turns a TReplay into file bytes and back. FormatReplay writes the text header, then one record
 * per TReplayRecord with each time stored as the distance from the previous record's time, then
 * the end record and a big-endian CRC-32. Parse walks the same bytes with Reader, rebuilding times
 * and step numbers as it goes, and refuses at the first byte that breaks a rule. Both sides track
 * the same two clocks, the last record's time and the last frame's time, and a frame can leave out
 * its lag count only because the reader derives it again from them. ParseReplay and
 * ParseReplayOfAnyVersion differ only in whether the header's game version must match.
 */
#include "storage/replay_file.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "storage/crc32.h"

namespace {

constexpr std::string_view kMagic = "AFR-REPLAY";
// The newline that ends the header must fall within this many bytes, so a file without one is
// refused without scanning all of it.
constexpr size_t kMaxHeaderBytes = 256;
// Frames a whole interval apart: the lag count follows from the time since the last frame.
constexpr uint32_t kFrameInterval = 16;

// Record kinds. A byte from 0x80 up is a frame whose lag count follows from its time:
// the low seven bits are the milliseconds since the previous record.
constexpr char kTick = 'T', kTimer = 'M', kKeyDown = 'K', kKeyUp = 'U', kInput = 'I',
               kPointerMove = 'P', kPointerDown = 'B', kClose = 'C', kRun = 'R', kEnd = 'E';
// The end record's flags (version 2).
constexpr uint32_t kFlagCut = 1;
// A frame written as this bit OR'd with its delta, in one byte; every other kind is a letter below
// 0x80, so the two ranges never meet.
constexpr uint8_t kShortTick = 0x80;
constexpr uint32_t kShortTickMaxDelta = 0x7F;

// Seven bits a byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Signed values as unsigned ones, small either side of zero: 0, -1, 1, -2 become 0, 1, 2, 3.
uint32_t ZigZag(int32_t v) {
  // v >> 31 is all ones for a negative v, so the shifted value is flipped: -3 gives 0xFFFFFFFA ^
  // 0xFFFFFFFF = 5, and 2 gives 4.
  return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}
int32_t UnZigZag(uint32_t v) {
  // 0u - (v & 1) is all ones for an odd v, which turns 5 back into ~2 = -3.
  return static_cast<int32_t>((v >> 1) ^ (0u - (v & 1)));
}

// Whole intervals since the frame at lastTick, at least one: 40 ms gives 2, 10 ms gives 1. Writer
// and reader call it with the same times, which is what lets a short frame omit its lag count.
uint32_t DerivedLag(uint32_t time, uint32_t lastTick) {
  uint32_t lag = (time - lastTick) / kFrameInterval;
  return lag < 1 ? 1 : lag;
}

// Reads the binary part; every read says whether the bytes were there.
class Reader {
 public:
  Reader(std::string_view bytes, size_t pos) : bytes_(bytes), pos_(pos) {}
  size_t Pos() const { return pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  bool Byte(uint8_t& b) {
    if (AtEnd()) return false;
    b = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  // At most ten bytes; a value that does not fit in maxBits bits is refused, so U32 rejects 2^32
  // and above.
  bool Varint(uint64_t& v, int maxBits = 64) {
    v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      uint8_t b;
      if (!Byte(b)) return false;
      // At shift 63 only bit 0 still fits in 64 bits; any higher bit would be lost, so it refuses
      // the value instead.
      if (shift >= 63 && (b & 0x7E)) return false;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return maxBits >= 64 || v < (1ull << maxBits);
    }
    return false;
  }
  bool U32(uint32_t& v) {
    uint64_t w;
    if (!Varint(w, 32)) return false;
    v = static_cast<uint32_t>(w);
    return true;
  }
  bool Int(int32_t& v) {
    uint32_t w;
    if (!U32(w)) return false;
    v = UnZigZag(w);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_;
};

// The whole text must be one number: an empty text, trailing characters, a '+' or a value beyond
// int32 all give nothing; a leading '-' is accepted.
std::optional<int32_t> ParseI32(std::string_view text) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// As ParseI32, for unsigned values; here a '-' is refused too.
std::optional<uint32_t> ParseU32(std::string_view text) {
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// The value of `key=` in the header's words, if there is exactly such a word.
std::optional<std::string_view> Field(std::string_view header, std::string_view key) {
  size_t pos = 0;
  while (pos < header.size()) {
    // Words are split at single spaces and the first matching word wins; a bare "key=" yields an
    // empty value, which the number parsers refuse.
    size_t end = header.find(' ', pos);
    if (end == std::string_view::npos) end = header.size();
    std::string_view word = header.substr(pos, end - pos);
    if (word.size() > key.size() && word.substr(0, key.size()) == key && word[key.size()] == '=')
      return word.substr(key.size() + 1);
    pos = end + 1;
  }
  return std::nullopt;
}

// A refusal: Ok stays false and Replay is left at its defaults.
TReplayRead Refuse(std::string why) {
  TReplayRead r;
  r.Error = std::move(why);
  return r;
}

}  // namespace

std::string FormatReplay(const TReplay& replay) {
  std::string out =
      std::string(kMagic) + " format=" + std::to_string(kReplayFormatVersion) +
      " game=" + replay.GameVersion + " seed=" + std::to_string(replay.Seed) +
      " clan=" + std::to_string(replay.Clan) + " start=" + std::to_string(replay.StartTime) +
      " pointer=" + std::to_string(replay.PointerX) + "," + std::to_string(replay.PointerY) + "\n";
  // The previous record's time, from which each delta is measured; after a tick with a run it is
  // the run's last frame, as set at the end of the loop.
  uint32_t time = replay.StartTime;
  std::optional<uint32_t> lastTick;
  for (const TReplayRecord& r : replay.Records) {
    uint32_t delta = r.Time - time;
    switch (r.Event) {
      case TReplayEvent::Tick:
        // A short frame needs a frame before it and a lag the reader will derive: with lastTick
        // 1000 and r.Time 1040, A must be 2, and the delta from the previous record must fit in
        // seven bits.
        if (lastTick && delta <= kShortTickMaxDelta &&
            static_cast<uint32_t>(r.A) == DerivedLag(r.Time, *lastTick)) {
          out.push_back(static_cast<char>(kShortTick | delta));
        } else {
          out.push_back(kTick);
          PutVarint(out, delta);
          PutVarint(out, static_cast<uint32_t>(r.A));
        }
        lastTick = r.Time;
        // Count frames collapse into this record plus a run record, and lastTick moves to the last
        // of them: Time 1000, B 16, Count 4 puts it at 1048.
        if (r.Count > 1) {
          // The rest of the run: each frame B ms after the one before.
          out.push_back(kRun);
          PutVarint(out, static_cast<uint32_t>(r.B));
          PutVarint(out, r.Count - 1);
          lastTick = r.Time + static_cast<uint32_t>(r.B) * (r.Count - 1);
        }
        break;
      case TReplayEvent::Timer:
        out.push_back(kTimer);
        PutVarint(out, delta);
        PutVarint(out, static_cast<uint32_t>(r.A));
        break;
      case TReplayEvent::KeyDown:
      case TReplayEvent::KeyUp:
        out.push_back(r.Event == TReplayEvent::KeyDown ? kKeyDown : kKeyUp);
        PutVarint(out, delta);
        PutVarint(out, static_cast<uint32_t>(r.A));
        PutVarint(out, static_cast<uint32_t>(r.B));
        break;
      case TReplayEvent::Input:
        out.push_back(kInput);
        // Input records carry no time; they share the time of the record before them.
        PutVarint(out, static_cast<uint32_t>(r.A));
        PutVarint(out, r.Bits);
        break;
      case TReplayEvent::PointerMove:
      case TReplayEvent::PointerDown:
        out.push_back(r.Event == TReplayEvent::PointerMove ? kPointerMove : kPointerDown);
        PutVarint(out, delta);
        PutVarint(out, ZigZag(r.A));
        PutVarint(out, ZigZag(r.B));
        PutVarint(out, static_cast<uint32_t>(r.C));
        break;
      case TReplayEvent::Close:
        out.push_back(kClose);
        PutVarint(out, delta);
        break;
    }
    time = r.Event == TReplayEvent::Tick ? *lastTick : r.Time;
  }
  out.push_back(kEnd);
  PutVarint(out, replay.LastStep);
  for (int32_t v :
       {replay.Result.Score, replay.Result.Distance, replay.Result.Level, replay.Result.Lives})
    PutVarint(out, ZigZag(v));
  PutVarint(out, replay.Cut ? kFlagCut : 0);
  // A longer name is cut to kMaxReplayNameBytes, the most a reader accepts.
  const std::string_view name = std::string_view(replay.Name).substr(0, kMaxReplayNameBytes);
  PutVarint(out, name.size());
  out += name;
  // The checksum covers everything before it, the end record too.
  const uint32_t crc = Crc32(out);
  // Four bytes, most significant first, as Parse reassembles them.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(crc >> shift));
  return out;
}

namespace {

// Refusals come in file order, so the message names the first problem found; the size test comes
// first, so nothing larger than kMaxReplayBytes is scanned.
TReplayRead Parse(std::string_view bytes, std::optional<std::string_view> gameVersion) {
  if (bytes.size() > kMaxReplayBytes)
    return Refuse("The replay is " + std::to_string(bytes.size()) + " bytes long, more than the " +
                  std::to_string(kMaxReplayBytes) + " a replay may have.");
  size_t eol = bytes.substr(0, kMaxHeaderBytes).find('\n');
  if (bytes.substr(0, kMagic.size() + 1) != std::string(kMagic) + " " ||
      eol == std::string_view::npos)
    return Refuse("This is not an Asphalt Feud Riders replay.");
  std::string_view header = bytes.substr(0, eol);

  auto format = Field(header, "format");
  auto formatNumber = format ? ParseU32(*format) : std::nullopt;
  if (!formatNumber) return Refuse("The replay's header is damaged: it names no format version.");
  // Only version 1 and the current version are read.
  if (*formatNumber != 1 && *formatNumber != static_cast<uint32_t>(kReplayFormatVersion))
    return Refuse("The replay has format version " + std::string(*format) +
                  "; this game reads versions 1 to " + std::to_string(kReplayFormatVersion) +
                  ".");
  const uint32_t version = *formatNumber;
  auto game = Field(header, "game");
  if (!game) return Refuse("The replay's header is damaged: it names no game version.");
  if (gameVersion && *game != *gameVersion)
    return Refuse("The replay was recorded by game version " + std::string(*game) +
                  "; this is version " + std::string(*gameVersion) +
                  ", whose races may run differently.");

  TReplayRead result;
  TReplay& replay = result.Replay;
  replay.GameVersion = std::string(*game);
  replay.FormatVersion = static_cast<int>(version);
  auto seed = Field(header, "seed");
  auto clan = Field(header, "clan");
  auto start = Field(header, "start");
  auto seedValue = seed ? ParseU32(*seed) : std::nullopt;
  auto clanValue = clan ? ParseU32(*clan) : std::nullopt;
  auto startValue = start ? ParseU32(*start) : std::nullopt;
  // A missing or unreadable clan becomes 0 and is refused like any number other than 1 or 2.
  const uint32_t clanNumber = clanValue.value_or(0);
  if (!seedValue || (clanNumber != 1 && clanNumber != 2) || !startValue)
    return Refuse("The replay's header is damaged: its seed, clan or start time is missing.");
  replay.Seed = *seedValue;
  replay.Clan = static_cast<uint8_t>(clanNumber);
  replay.StartTime = *startValue;
  auto pointer = Field(header, "pointer");
  // The pointer is written "x,y"; without a comma, or with either part not a number, the header is
  // refused.
  size_t comma = pointer ? pointer->find(',') : std::string_view::npos;
  auto px = comma != std::string_view::npos ? ParseI32(pointer->substr(0, comma)) : std::nullopt;
  auto py = comma != std::string_view::npos ? ParseI32(pointer->substr(comma + 1)) : std::nullopt;
  if (!px || !py) return Refuse("The replay's header is damaged: its pointer position is missing.");
  replay.PointerX = *px;
  replay.PointerY = *py;

  const std::string truncated = "The replay is truncated: it ends before its end record.";
  const std::string damaged = "The replay is damaged: a record at byte ";
  // The binary records start right after the header's newline.
  Reader in(bytes, eol + 1);
  uint32_t time = replay.StartTime;
  uint32_t step = 0;
  std::optional<uint32_t> lastTick;
  // The loop leaves only through the end record or a refusal; running out of bytes is reported as
  // truncation.
  while (true) {
    size_t at = in.Pos();
    uint8_t kind;
    if (!in.Byte(kind)) return Refuse(truncated);
    if (kind == kEnd) {
      uint64_t lastStep;
      uint8_t c[4];
      TReplayResult& res = replay.Result;
      if (!in.Varint(lastStep) || !in.Int(res.Score) || !in.Int(res.Distance) ||
          !in.Int(res.Level) || !in.Int(res.Lives))
        return Refuse(truncated);
      if (version >= 2) {
        uint32_t flags = 0, nameBytes = 0;
        if (!in.U32(flags) || !in.U32(nameBytes)) return Refuse(truncated);
        if (flags & ~kFlagCut || nameBytes > kMaxReplayNameBytes)
          return Refuse("The replay is damaged: its end record does not make sense.");
        replay.Cut = flags & kFlagCut;
        for (uint32_t i = 0; i < nameBytes; ++i) {
          uint8_t b;
          if (!in.Byte(b)) return Refuse(truncated);
          replay.Name.push_back(static_cast<char>(b));
        }
      }
      // A version 2 checksum covers the whole end record, as FormatReplay writes it; a version 1
      // checksum covers only the bytes before the end record's kind byte.
      const size_t checked = version >= 2 ? in.Pos() : at;
      if (!in.Byte(c[0]) || !in.Byte(c[1]) || !in.Byte(c[2]) || !in.Byte(c[3]))
        return Refuse(truncated);
      if (!in.AtEnd())
        return Refuse("The replay is damaged: there are bytes after its end record.");
      uint32_t stored = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
      // The checksum is tested before the step counts, so a file whose bytes changed is refused as
      // damaged before its counts are looked at.
      if (stored != Crc32(bytes.substr(0, checked)))
        return Refuse("The replay is damaged: its checksum does not match its contents.");
      if (lastStep > kMaxReplaySteps)
        return Refuse("The replay asks for " + std::to_string(lastStep) +
                      " race steps, more than the " + std::to_string(kMaxReplaySteps) +
                      " a replay may hold.");
      // The end record must name exactly the frames counted, run frames included: one tick
      // followed by a run of 3 more counts 4.
      if (lastStep != step)
        return Refuse("The replay is damaged: its end record names step " +
                      std::to_string(lastStep) + " after " + std::to_string(step) + " steps.");
      replay.LastStep = static_cast<uint32_t>(lastStep);
      result.Ok = true;
      return result;
    }
    // A run is not a record of its own; it widens the tick before it. In a version 1 file 'R'
    // falls through to the unknown-kind refusal.
    if (kind == kRun && version >= 2) {
      // More frames like the one just read, each `interval` ms after the one before.
      uint32_t interval = 0, more = 0;
      TReplayRecord* last = replay.Records.empty() ? nullptr : &replay.Records.back();
      if (!in.U32(interval) || !in.U32(more)) return Refuse(truncated);
      // The tick must be a single frame whose lag matches the interval, DerivedLag(interval, 0):
      // an interval of 33 ms needs A = 2, one of 10 ms needs A = 1.
      if (!last || last->Event != TReplayEvent::Tick || last->Count != 1 || more < 1 ||
          static_cast<uint32_t>(last->A) != DerivedLag(interval, 0))
        return Refuse(damaged + std::to_string(at) + " does not make sense.");
      // Compared against the remaining room, so step + more cannot overflow.
      if (more > kMaxReplaySteps - step)
        return Refuse("The replay asks for more than the " + std::to_string(kMaxReplaySteps) +
                      " race steps a replay may hold.");
      last->B = static_cast<int32_t>(interval);
      last->Count = 1 + more;
      step += more;
      time += interval * more;
      lastTick = time;
      continue;
    }
    // Only real records count against kMaxReplayRecords; a run adds frames but no record.
    if (replay.Records.size() >= kMaxReplayRecords)
      return Refuse("The replay holds more than the " + std::to_string(kMaxReplayRecords) +
                    " records a replay may hold.");
    TReplayRecord r;
    uint32_t delta = 0;
    bool ok = true;
    // A short frame is valid only after an earlier frame; value_or(0) just keeps the lag
    // computable until the refusal below.
    if (kind >= kShortTick) {
      if (!lastTick) ok = false;
      r.Event = TReplayEvent::Tick;
      delta = kind & kShortTickMaxDelta;
      r.A = static_cast<int32_t>(DerivedLag(time + delta, lastTick.value_or(0)));
    } else {
      uint32_t a = 0, b = 0, c = 0;
      switch (kind) {
        case kTick:
          r.Event = TReplayEvent::Tick;
          ok = in.U32(delta) && in.U32(a) && a >= 1 && a <= static_cast<uint32_t>(kMaxReplayLag);
          r.A = static_cast<int32_t>(a);
          break;
        case kTimer:
          r.Event = TReplayEvent::Timer;
          ok = in.U32(delta) && in.U32(a) && a < 16;
          r.A = static_cast<int32_t>(a);
          break;
        case kKeyDown:
        case kKeyUp:
          r.Event = kind == kKeyDown ? TReplayEvent::KeyDown : TReplayEvent::KeyUp;
          ok = in.U32(delta) && in.U32(a) && a <= 0xFFFF && in.U32(b) && b <= 0xFF;
          r.A = static_cast<int32_t>(a);
          r.B = static_cast<int32_t>(b);
          break;
        case kInput:
          r.Event = TReplayEvent::Input;
          // An input read needs a step to belong to, so none may come before the first frame; it
          // has no delta, so its time is the previous record's.
          ok = in.U32(a) && a < 1024 && in.Varint(r.Bits, 40) && step > 0;
          r.A = static_cast<int32_t>(a);
          break;
        case kPointerMove:
        case kPointerDown:
          r.Event = kind == kPointerMove ? TReplayEvent::PointerMove : TReplayEvent::PointerDown;
          ok = in.U32(delta) && in.Int(r.A) && in.Int(r.B) && in.U32(c) && c <= 0xFFFF;
          r.C = static_cast<int32_t>(c);
          break;
        case kClose:
          r.Event = TReplayEvent::Close;
          ok = in.U32(delta);
          break;
        default:
          return Refuse(damaged + std::to_string(at) + " is of no known kind.");
      }
    }
    // A read that ran off the end is truncation; any other failed check is damage at this record's
    // offset.
    if (!ok) {
      if (in.AtEnd()) return Refuse(truncated);
      return Refuse(damaged + std::to_string(at) + " does not make sense.");
    }
    time += delta;
    r.Time = time;
    // Every frame, short or long, raises the step; other records take the step of the frame before
    // them, or 0 before the first.
    if (r.Event == TReplayEvent::Tick) {
      if (step >= kMaxReplaySteps)
        return Refuse("The replay asks for more than the " + std::to_string(kMaxReplaySteps) +
                      " race steps a replay may hold.");
      ++step;
      lastTick = time;
    }
    r.Step = step;
    replay.Records.push_back(r);
  }
}

}  // namespace

TReplayRead ParseReplay(std::string_view bytes, std::string_view gameVersion) {
  return Parse(bytes, gameVersion);
}

TReplayRead ParseReplayOfAnyVersion(std::string_view bytes) { return Parse(bytes, std::nullopt); }
