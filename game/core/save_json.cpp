/*
 * Converts the two save records to and from flat JSON, driven by each record's own field table of
 * names, offsets and float flags. Writing walks that table and copies each value out by offset.
 * Reading runs the text through a SAX parser whose events reach RecordReader, which matches a key
 * to a field, checks the number and copies it in by offset. Read fills a fresh record and hands it
 * over only when the whole text has parsed. The templates serve both record types, so a new table
 * entry is written and read without changes here.
 */
#include "game/core/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace {

// Appends the shortest text that reads back to the same float. Whole values get ".0" so they still
// look like floats: 120 becomes "120.0", while "59.98333" and exponent forms such as "1e+10" stay
// as they are.
void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) value = 0;  // JSON has no NaN or infinity; a save must stay readable
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class Record>
std::string Write(const Record& record) {
  std::string out;
  // An estimate of 18 characters per field to cut down on regrowth; longer output still fits
  // because the string grows.
  out.reserve(Record::Fields().size() * 18);
  out += '{';
  bool first = true;
  for (const SaveField& f : Record::Fields()) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += f.name;
    out += "\":";
    // The table gives byte offsets from the start of the record, so values are copied with memcpy
    // rather than read through a cast pointer.
    const char* at = reinterpret_cast<const char*>(&record) + f.offset;
    if (f.isFloat) {
      float v;
      std::memcpy(&v, at, sizeof v);
      AppendFloat(out, v);
    } else {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      out += std::to_string(v);
    }
  }
  out += '}';
  return out;
}

// The double that prints as the float is written, so a dump shows "59.98333" as the file does.
double AsWritten(float value) {
  if (!std::isfinite(value)) return 0;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shown = 0;
  // Parsing the short text as a double keeps its digits; widening the float directly would show
  // the extra digits of its binary value.
  std::from_chars(buffer, end, shown);
  return shown;
}

template <class Record>
nlohmann::ordered_json ToJson(const Record& record) {
  // The ordered type keeps keys in table order, as in the written file; the default json type
  // would sort them.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const SaveField& f : Record::Fields()) {
    const char* at = reinterpret_cast<const char*>(&record) + f.offset;
    if (f.isFloat) {
      float v;
      std::memcpy(&v, at, sizeof v);
      out[f.name] = AsWritten(v);
    } else {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      out[f.name] = v;
    }
  }
  return out;
}

// Reads a flat JSON object into a record, straight from the parser's events, so float fields see the
// number's text and not a double that was rounded once already.
template <class Record>
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  RecordReader(Record& record, SaveReadResult& result) : record_(record), result_(result) {}

  bool null() override { return Value("null"); }
  bool boolean(bool) override { return Value("a bool"); }
  // Whole numbers carry no text, as their digits can be rebuilt from the value; number_float
  // passes its text along for exact float reading.
  bool number_integer(number_integer_t v) override { return Integer(static_cast<long double>(v), nullptr); }
  bool number_unsigned(number_unsigned_t v) override { return Integer(static_cast<long double>(v), nullptr); }
  bool number_float(number_float_t v, const string_t& text) override {
    return Integer(static_cast<long double>(v), &text);
  }
  bool string(string_t&) override { return Value("a string"); }
  bool binary(binary_t&) override { return Value("binary data"); }
  bool start_object(std::size_t) override {
    // Tested before depth_ grows, and the false result stops the parser, so nesting cannot go past
    // the limit.
    if (depth_ >= engine::kMaxJsonDepth) return TooDeep();
    if (depth_ == 0) topIsObject_ = true;
    // An object as a field's value gets one warning here; what it contains is then passed over,
    // because values deeper than level 1 are ignored.
    if (depth_ == 1) Value("an object");
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ >= engine::kMaxJsonDepth) return TooDeep();
    if (depth_ == 0) return Fail("the text is a list, not a record");
    if (depth_ == 1) Value("a list");
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    // Keys inside nested objects leave field_ alone. An unknown key sets it to null, which makes
    // the value after it be skipped.
    if (depth_ == 1) field_ = Lookup(k);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    return Fail("not valid JSON at byte " + std::to_string(position) + ": " + e.what());
  }

  bool topIsObject() const { return topIsObject_; }

 private:
  bool Fail(std::string why) {
    result_.error = std::move(why);
    return false;
  }
  // The number as the file wrote it: its own text, or an integer's digits.
  static std::string NumberText(long double value, const std::string* text) {
    if (text) return *text;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", value);
    return buffer;
  }
  bool TooDeep() { return Fail("it nests deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels"); }

  // A file written by the game lists the fields in order, so the next one is tried first.
  const SaveField* Lookup(const std::string& k) {
    auto fields = Record::Fields();
    // With fields A, B, C and a file holding A, C, the lookup of C misses at B, finds C by name
    // and moves next_ past it. An unknown key leaves next_ where it was, so the following key can
    // still match at once.
    if (next_ < fields.size() && k == fields[next_].name) return &fields[next_++];
    const SaveField* found = Record::Field(k);
    if (found) next_ = static_cast<size_t>(found - fields.data()) + 1;
    return found;
  }

  char* Slot() const { return reinterpret_cast<char*>(&record_) + field_->offset; }

  // A value of a kind no field takes.
  bool Value(const char* kind) {
    // Depth 0 means the value is the whole text, such as a lone null or string, so the read fails
    // instead of giving a warning.
    if (depth_ == 0) return Fail("the text is not a JSON object");
    if (depth_ == 1 && field_) {
      result_.warnings.push_back(std::string(field_->name) + " holds " + kind + "; left at its default");
    }
    return true;
  }

  // Handles every number event, fractions included, and decides by the field's type. Returning
  // true after a warning keeps the parse going, so one bad field does not cost the others.
  bool Integer(long double value, const std::string* text) {
    if (depth_ == 0) return Fail("the text is not a JSON object");
    if (depth_ != 1 || !field_) return true;
    if (field_->isFloat) {
      // Written as a negated comparison so that NaN, which fails every comparison, is turned away
      // too.
      if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
        result_.warnings.push_back(std::string(field_->name) + " holds " + NumberText(value, text) +
                                   ", past the range of a float; left at its default");
        return true;
      }
      float f = static_cast<float>(value);
      // Reading the text straight to float avoids rounding twice, first to double and then to
      // float. If the text is too small for a float, from_chars leaves f unchanged and the
      // converted value above stands.
      if (text) std::from_chars(text->data(), text->data() + text->size(), f);
      std::memcpy(Slot(), &f, sizeof f);
      return true;
    }
    // The test is on the value, not its spelling: 3.0 is stored as 3, while 2.5 and 2147483648 are
    // refused. It must come before the cast, since converting an out-of-range value to int32_t is
    // undefined.
    if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
      result_.warnings.push_back(std::string(field_->name) + " holds " + NumberText(value, text) +
                                 ", not a 32-bit whole number; left at its default");
      return true;
    }
    auto v = static_cast<int32_t>(value);
    std::memcpy(Slot(), &v, sizeof v);
    return true;
  }

  Record& record_;
  SaveReadResult& result_;
  // The field named by the latest key at depth 1, or null when the record has no such field.
  const SaveField* field_ = nullptr;
  size_t next_ = 0;
  // Count of objects and arrays now open; the record's own fields sit at depth 1.
  int depth_ = 0;
  bool topIsObject_ = false;
};

template <class Record>
SaveReadResult Read(std::string_view text, Record& record) {
  SaveReadResult result;
  // Starts at the defaults, so fields absent from the text get their default and not the caller's
  // old value.
  Record fresh;
  RecordReader<Record> reader(fresh, result);
  // Strict mode also refuses text left over after the closing brace.
  bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader, nlohmann::json::input_format_t::json,
                                          /*strict=*/true);
  if (!parsed || !reader.topIsObject()) {
    // Fills in a reason only if the reader has not already recorded a more exact one.
    if (result.error.empty()) result.error = "the text is not a JSON object";
    return result;
  }
  // Reached only on success; after a failed read the caller's record is unchanged.
  record = fresh;
  result.ok = true;
  return result;
}

}  // namespace

std::string WriteSaveJson(const GameData& record) { return Write(record); }
std::string WriteSaveJson(const GameData2& record) { return Write(record); }
SaveReadResult ReadSaveJson(std::string_view text, GameData& record) { return Read(text, record); }
SaveReadResult ReadSaveJson(std::string_view text, GameData2& record) { return Read(text, record); }
nlohmann::ordered_json SaveJsonValue(const GameData& record) { return ToJson(record); }
nlohmann::ordered_json SaveJsonValue(const GameData2& record) { return ToJson(record); }
