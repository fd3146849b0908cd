// The general serialisers: XML through field tables (encrypted under SAFE/),
// the dictionary's Item/Key/Value layout, the JSON helper's declared-only fields
// and the binary node form.

#include "ProgressTestSupport.h"

#include "engine/io/Utf8.h"
#include "game/progress/CrytoHelper.h"
#include "game/progress/JSONHelper.h"
#include "game/progress/JSONNode.h"
#include "game/progress/SerializableDictionary.h"
#include "game/progress/XMLHelper.h"

#include <cmath>
#include <limits>

namespace fp::test {

using game::FieldAccess;
using game::FieldTable;
using game::JSONHelper;
using game::JSONNode;
using game::SerializableDictionary;
using game::XMLHelper;

// Tests of the general serialisers on small types that describe themselves through field tables.
// Each type's static Fields() lists its members with their access, and the XML and JSON helpers
// walk that list to write an object or fill one. The tests save a sample, check the bytes or text
// on disk, and load it into another object to see which fields came across. The remaining tests
// use the dictionary's XML form and the JSON node's binary form directly, with damaged input as
// well.
struct Inner {
  int32_t count = 0;
  std::string label;
  static const FieldTable<Inner>& Fields() {
    // Built at the first call and shared from then on, so the reference handed out stays valid for
    // later callers.
    static const FieldTable<Inner> table =
        FieldTable<Inner>("Inner").Field("count", &Inner::count).Field("label", &Inner::label);
    return table;
  }
};

// The values leave a gap at 1, so a number and a position in the list are not the same for Storm.
enum class Mode : int32_t { Calm = 0, Storm = 2 };

// Holds one field of each access level, so a test can tell which ones a serialiser writes, copies
// or ignores when they are inherited.
class Base {
public:
  float baseVolume = 0;
  int32_t baseLevel() const { return baseLevel_; }
  int32_t baseSecret() const { return baseSecret_; }
  void SetBase(int32_t level, int32_t secret) {
    baseLevel_ = level;
    baseSecret_ = secret;
  }
  // The table is built inside the class because pointers to protected and private members can only
  // be named there. The access is stated by hand, since a member pointer carries no such
  // information.
  static const FieldTable<Base>& Fields() {
    static const FieldTable<Base> table = FieldTable<Base>("Base")
                                              .Field("baseVolume", &Base::baseVolume)
                                              .Field("baseLevel_", &Base::baseLevel_, FieldAccess::Protected)
                                              .Field("baseSecret_", &Base::baseSecret_, FieldAccess::Private);
    return table;
  }

protected:
  int32_t baseLevel_ = 0;

private:
  int32_t baseSecret_ = 0;
};

// The XML subject: it covers the scalar types, an enum, lists of numbers and of objects, a nested
// object and a dictionary, plus a private field that must stay out of the file.
class Settings : public Base {
public:
  float volume = 0;
  bool muted = false;
  int16_t small = 0;
  double precise = 0;
  int64_t big = 0;
  std::string name;
  Mode mode = Mode::Calm;
  std::vector<int32_t> scores;
  std::vector<Inner> items;
  Inner inner;
  SerializableDictionary<std::string, int32_t> table;

  int32_t secret() const { return secret_; }
  void SetSecret(int32_t s) { secret_ = s; }

  // The inherited fields are joined first through Inherit, which keeps them distinguishable from
  // the type's own; the copy rules and the JSON helper depend on that difference.
  static const FieldTable<Settings>& Fields() {
    static const FieldTable<Settings> t = FieldTable<Settings>("Settings")
                                              .Inherit(Base::Fields())
                                              .Field("volume", &Settings::volume)
                                              .Field("muted", &Settings::muted)
                                              .Field("small", &Settings::small)
                                              .Field("precise", &Settings::precise)
                                              .Field("big", &Settings::big)
                                              .Field("name", &Settings::name)
                                              .Field("mode", &Settings::mode)
                                              .Field("scores", &Settings::scores)
                                              .Field("items", &Settings::items)
                                              .Field("inner", &Settings::inner)
                                              .Field("table", &Settings::table)
                                              .Field("secret_", &Settings::secret_, FieldAccess::Private);
    return t;
  }

private:
  int32_t secret_ = 0;
};

// The JSON helper's subject: own fields of every kind, and inherited ones it
// must leave alone.
struct Flags : Base {
  bool flag = false;
  int32_t count = 0;
  float ratio = 0;
  float whole = 0;
  int16_t small = 0;
  std::string text;
  // Includes the inherited fields on purpose: the JSON helper has to leave them out itself, not
  // merely fail to see them.
  static const FieldTable<Flags>& Fields() {
    static const FieldTable<Flags> t = FieldTable<Flags>("Flags")
                                           .Inherit(Base::Fields())
                                           .Field("flag", &Flags::flag)
                                           .Field("count", &Flags::count)
                                           .Field("ratio", &Flags::ratio)
                                           .Field("whole", &Flags::whole)
                                           .Field("small", &Flags::small)
                                           .Field("text", &Flags::text);
    return t;
  }
};

namespace {

// No field keeps its default, so one that is lost on the way shows up as a difference. The name
// needs XML escapes and ends in white space, one label is empty and another is only blanks, which
// a reader that trims would lose.
Settings Sample() {
  Settings s;
  s.baseVolume = 0.25f;
  s.SetBase(4, 99);
  s.volume = 0.1f;
  s.muted = true;
  s.small = -12;
  // A third has no finite binary or decimal form, so it returns unchanged only if enough digits
  // are written.
  s.precise = 1.0 / 3.0;
  s.big = -9000000000LL;
  s.name = "a<b>&\"' ünï  \t";
  s.mode = Mode::Storm;
  s.scores = {3, 1, 4};
  s.items = {{1, "one"}, {2, ""}};
  s.inner = {7, "  "};
  s.table = {{"alpha", 1}, {"beta", -2}};
  s.SetSecret(5);
  return s;
}

// Leaves out the protected and private fields, which do not travel through the XML. Floats are
// compared without a tolerance, as the text must give back the same value.
void ExpectPublicFieldsEqual(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.baseVolume, b.baseVolume);
  EXPECT_EQ(a.volume, b.volume);
  EXPECT_EQ(a.muted, b.muted);
  EXPECT_EQ(a.small, b.small);
  EXPECT_EQ(a.precise, b.precise);
  EXPECT_EQ(a.big, b.big);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.scores, b.scores);
  // The sizes must match before the loop, which indexes both lists by the length of the first.
  ASSERT_EQ(a.items.size(), b.items.size());
  for (size_t i = 0; i < a.items.size(); ++i) {
    EXPECT_EQ(a.items[i].count, b.items[i].count);
    EXPECT_EQ(a.items[i].label, b.items[i].label);
  }
  EXPECT_EQ(a.inner.count, b.inner.count);
  EXPECT_EQ(a.inner.label, b.inner.label);
  EXPECT_EQ(a.table, b.table);
}

class Serialisers : public PrefsFixture {
protected:
  void SetUp() override {
    // A skip in the base SetUp returns from that function only, so Open still runs, but the test
    // body does not.
    PrefsFixture::SetUp();
    Open();
  }
};

TEST_F(Serialisers, XmlIsSavedEncryptedUnderSafeAndLoadsBack) {
  const Settings saved = Sample();
  ASSERT_TRUE(XMLHelper::SaveToPath(saved, "options.xml").ok());
  // The caller's name options.xml is mapped to the SAFE folder with the extension enc, and loading
  // by the same name finds it again.
  const std::string file = data() / "SAFE/options.enc";
  ASSERT_TRUE(Exists(file));
  EXPECT_TRUE(log().Contains("Object saved in " + file));

  // Decrypted without the Base64 option: unlike the preferences, this file holds the raw cipher
  // bytes.
  const OpenSslRun run = OpenSslDes(scratch, ReadRaw(file), {"-d"});
  ASSERT_TRUE(run.ok) << run.diagnostics;
  const std::string xml = AsString(run.output);
  // Searching backwards from position 0 can only match at the start, so this checks that the text
  // begins with the byte order mark and the declaration.
  EXPECT_EQ(xml.rfind(std::string(Utf8::kBom) + "<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << xml;
  EXPECT_NE(xml.find("<Settings>"), std::string::npos);
  EXPECT_EQ(xml.find("secret"), std::string::npos) << "non-public fields stay out of the XML";
  EXPECT_EQ(xml.find("baseLevel"), std::string::npos);

  const std::optional<Settings> loaded = XMLHelper::LoadFromPath<Settings>("options.xml");
  ASSERT_TRUE(loaded.has_value());
  ExpectPublicFieldsEqual(*loaded, saved);
  // The sample had 5 and 4 in these fields; a fresh object's zeros show that they were not
  // restored from anywhere.
  EXPECT_EQ(loaded->secret(), 0);
  EXPECT_EQ(loaded->baseLevel(), 0);
}

TEST_F(Serialisers, XmlTextsAndNumbersSurviveExactly) {
  // The same object is saved again for each text under one name, so each round also replaces the
  // file of the round before.
  Settings s;
  // Each text is hard for XML: parsers turn CR LF into a plain line feed, XML 1.0 has no place for
  // most control characters, and ]]> and comment marks look like markup.
  for (const std::string& text : {std::string("line\r\nbreak"), std::string("\x01\x1F control"), std::string(""),
                                  std::string("]]> <!-- -->"), std::string("日本語")}) {
    s.name = text;
    // The smallest positive float, about 1.4E-45, would become zero if the text had too few digits
    // or the reader flushed tiny values.
    s.volume = std::numeric_limits<float>::denorm_min();
    s.precise = -std::numeric_limits<double>::infinity();
    ASSERT_TRUE(XMLHelper::SaveToPath(s, "t.xml").ok());
    const std::optional<Settings> back = XMLHelper::LoadFromPath<Settings>("t.xml");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, text);
    EXPECT_EQ(back->volume, s.volume);
    EXPECT_EQ(back->precise, s.precise);
  }
  // Kept out of the loop because NaN is unequal to itself, so it needs isnan instead of a
  // comparison.
  s.precise = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(XMLHelper::SaveToPath(s, "t.xml").ok());
  EXPECT_TRUE(std::isnan(XMLHelper::LoadFromPath<Settings>("t.xml")->precise));
}

TEST_F(Serialisers, TheDictionaryWritesItemKeyValue) {
  // Inserted with b first, but the expected text has a first: the items come out in key order.
  SerializableDictionary<std::string, int32_t> d = {{"b", 2}, {"a", 1}};
  pugi::xml_document doc;
  // WriteXml fills an element that the caller has made, so the caller picks its name and ReadXml
  // gets that same element back.
  d.WriteXml(doc.append_child("table"));
  std::ostringstream out;
  doc.document_element().print(out, "", pugi::format_raw);
  EXPECT_EQ(out.str(),
            "<table><Item><Key><string>a</string></Key><Value><int>1</int></Value></Item>"
            "<Item><Key><string>b</string></Key><Value><int>2</int></Value></Item></table>");

  SerializableDictionary<std::string, int32_t> back;
  back.ReadXml(doc.document_element());
  EXPECT_EQ(back, d);

  SerializableDictionary<std::string, int32_t> empty;
  pugi::xml_document none;
  none.load_string("<table/>");
  empty.ReadXml(none.document_element());
  EXPECT_TRUE(empty.empty());

  // One fault per text: a repeated key, a foreign element, an item without a value, a key of the
  // wrong type, and a value that is no number. Each must throw rather than leave a partly
  // understood table unnoticed.
  const char* bad[] = {
      "<t><Item><Key><string>a</string></Key><Value><int>1</int></Value></Item>"
      "<Item><Key><string>a</string></Key><Value><int>2</int></Value></Item></t>",
      "<t><Thing/></t>",
      "<t><Item><Key><string>a</string></Key></Item></t>",
      "<t><Item><Key><int>1</int></Key><Value><int>1</int></Value></Item></t>",
      "<t><Item><Key><string>a</string></Key><Value><int>x</int></Value></Item></t>",
  };
  for (const char* xml : bad) {
    pugi::xml_document d2;
    d2.load_string(xml);
    // A new target for each text, so entries read before one failure cannot influence the next
    // case.
    SerializableDictionary<std::string, int32_t> target;
    EXPECT_THROW(target.ReadXml(d2.document_element()), game::XmlFormatError) << xml;
  }
}

TEST_F(Serialisers, CopyingIntoAnObjectShallowAndDeep) {
  ASSERT_TRUE(XMLHelper::SaveToPath(Sample(), "copy.xml").ok());

  Settings shallow;
  shallow.scores = {9};
  // None of these starting values is 0, the value in the loaded object, so a field that was copied
  // can be told from one left alone.
  shallow.SetSecret(42);
  shallow.SetBase(8, 77);
  XMLHelper::LoadFromPathIntoThisObject(shallow, "copy.xml", false);
  // The shallow copy replaces the list, so the 9 is gone.
  EXPECT_EQ(shallow.scores, (std::vector<int32_t>{3, 1, 4}));
  EXPECT_EQ(shallow.name, Sample().name);
  EXPECT_EQ(shallow.secret(), 0) << "own non-public fields are copied (from the loaded object)";
  EXPECT_EQ(shallow.baseLevel(), 0) << "inherited protected fields are copied";
  EXPECT_EQ(shallow.baseSecret(), 77) << "inherited private fields are not";

  Settings deep;
  deep.scores = {9};
  // The key beta is also in the file and gamma is not, which separates overwriting from merging.
  deep.table = {{"beta", 100}, {"gamma", 3}};
  XMLHelper::LoadFromPathIntoThisObject(deep, "copy.xml", true);
  XMLHelper::LoadFromPathIntoThisObject(deep, "copy.xml", true);
  EXPECT_EQ(deep.scores, (std::vector<int32_t>{9, 3, 1, 4, 3, 1, 4})) << "lists append: loading twice doubles them";
  EXPECT_EQ(deep.items.size(), 4u);
  EXPECT_EQ(deep.inner.count, 7);
  // Dictionaries merge by key: beta goes from 100 to -2, gamma stays and alpha is added. A second
  // load changes nothing more, unlike with the lists.
  EXPECT_EQ(deep.table, (SerializableDictionary<std::string, int32_t>{{"alpha", 1}, {"beta", -2}, {"gamma", 3}}));
  EXPECT_EQ(deep.volume, 0.1f);

  Settings untouched;
  untouched.volume = 0.7f;
  XMLHelper::LoadFromPathIntoThisObject(untouched, "missing.xml", true);
  // A name with no file behind it leaves the object as it was, not reset to defaults.
  EXPECT_EQ(untouched.volume, 0.7f);
}

TEST_F(Serialisers, XmlReadsThePlainFormOnlyWithoutASecureFile) {
  // Only one field is given; the document needs no element for each of the others.
  const std::string xml = std::string(Utf8::kBom) + "<?xml version=\"1.0\"?><Settings><volume>0.5</volume></Settings>";
  WriteRaw(data() / "legacy.xml", ToBytes(xml));
  std::optional<Settings> plain = XMLHelper::LoadFromPath<Settings>("legacy.xml");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->volume, 0.5f);

  // A damaged secure file: logged, set aside, and the plain file is not tried.
  std::filesystem::create_directories(data() / "SAFE");
  // Eight bytes make exactly one DES block, so the length passes and the failure shows up in the
  // padding, as the log check expects.
  WriteRaw(data() / "SAFE/legacy.enc", ToBytes("garbage!"));
  EXPECT_FALSE(XMLHelper::LoadFromPath<Settings>("legacy.xml").has_value());
  EXPECT_TRUE(log().Contains("Error decrypting " + (data() / "SAFE/legacy.enc"), LogSeverity::Error));
  EXPECT_TRUE(log().Contains("padding", LogSeverity::Error));
  EXPECT_TRUE(Exists(data() / "SAFE/legacy.enc.corrupt"));

  // An XML error inside a good envelope is reported the same way.
  const std::string wrong = std::string(Utf8::kBom) + "<Settings><volume>loud</volume></Settings>";
  // The damaged file was renamed, so this writes a new one under the same name. It decrypts
  // correctly, which leaves the XML content as the only cause of failure.
  WriteRaw(data() / "SAFE/legacy.enc", game::CrytoHelper::Encrypt(ToBytes(wrong)));
  // The readable plain file is still in the folder, so an empty result also shows that a content
  // error does not fall back to it.
  EXPECT_FALSE(XMLHelper::LoadFromPath<Settings>("legacy.xml").has_value());
  EXPECT_TRUE(log().Contains("\"loud\" is not a number", LogSeverity::Error));
}

TEST_F(Serialisers, JsonHoldsOnlyTheTypesOwnBoolIntAndFloatFields) {
  Flags f;
  f.baseVolume = 9;
  f.flag = true;
  f.count = 5;
  f.ratio = 0.5f;
  f.whole = 2.0f;
  f.small = 7;
  f.text = "x";
  ASSERT_TRUE(JSONHelper::SaveToPathOnlyPropertiesDeclaredInThisType(f, "flags.json").ok());
  EXPECT_TRUE(log().Contains("Saved " + (data() / "flags.json")));
  // Counts and integers are four bytes with the lowest first, and a name is a length byte and its
  // letters. 0.5 is 0x3F000000, so its last byte is 3F. The short, the text and the inherited
  // volume do not appear.
  const Bytes expected = {2, 4, 0, 0, 0,                                    // object of 4 members
                          4, 'f', 'l', 'a', 'g', 6, 1,                      // boolean
                          5, 'c', 'o', 'u', 'n', 't', 4, 5, 0, 0, 0,        // integer
                          5, 'r', 'a', 't', 'i', 'o', 7, 0, 0, 0, 0x3F,     // float 0.5
                          5, 'w', 'h', 'o', 'l', 'e', 4, 2, 0, 0, 0};       // float 2.0 is the integer 2
  EXPECT_EQ(ReadRaw(data() / "flags.json"), expected);

  Flags back;
  back.baseVolume = 1;
  JSONHelper::LoadFromPathIntoThisObjectOnlyPropertiesDeclaredInThisType(back, "flags.json");
  EXPECT_TRUE(back.flag);
  EXPECT_EQ(back.count, 5);
  EXPECT_EQ(back.ratio, 0.5f);
  // The file holds an integer for this member, and reading it into a float field must convert it.
  EXPECT_EQ(back.whole, 2.0f);
  EXPECT_EQ(back.baseVolume, 1) << "inherited fields are not read";
}

TEST_F(Serialisers, JsonReadsShortsEmptyAndMismatchedMembers) {
  JSONNode root = JSONNode::MakeObject();
  // Shorts are read although the save above left one out, so a file made by hand can set them.
  root.Set("small", JSONNode::MakeValue("-300"));
  root.Set("count", JSONNode::MakeValue("many"));  // not an integer
  root.Set("ratio", JSONNode::MakeValue(""));      // empty: skipped
  root.Set("flag", JSONNode::MakeValue("True"));
  root.Set("text", JSONNode::MakeValue("ignored"));
  root.Set("baseVolume", JSONNode::MakeValue("3"));
  WriteRaw(data() / "hand.json", root.SaveToBinary());

  Flags f;
  f.count = 11;
  f.ratio = 0.25f;
  JSONHelper::LoadFromPathIntoThisObjectOnlyPropertiesDeclaredInThisType(f, "hand.json");
  EXPECT_EQ(f.small, -300);
  // A member that does not parse leaves the field at its earlier value and costs only a warning;
  // the members after it are still read.
  EXPECT_EQ(f.count, 11);
  EXPECT_TRUE(log().Contains("the member \"count\" (\"many\") does not fit its field", LogSeverity::Warning));
  EXPECT_EQ(f.ratio, 0.25f);
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.text, "");
  EXPECT_EQ(f.baseVolume, 0);

  root.Set("small", JSONNode::MakeValue("70000"));  // beyond 16 bits: left alone, not wrapped
  WriteRaw(data() / "hand.json", root.SaveToBinary());
  JSONHelper::LoadFromPathIntoThisObjectOnlyPropertiesDeclaredInThisType(f, "hand.json");
  // 70000 is above the limit of 32767; cut to 16 bits it would have become 4464, but the -300 from
  // the first load stays.
  EXPECT_EQ(f.small, -300);
}

TEST_F(Serialisers, AnUnknownJsonTagIsReportedAndTheFileSetAside) {
  // An object with one member named a, whose value starts with tag 9. The envelope around it is
  // well formed, so the tag is the only thing to report.
  WriteRaw(data() / "tagged.json", Bytes{2, 1, 0, 0, 0, 1, 'a', 9});
  Flags f;
  f.count = 4;
  JSONHelper::LoadFromPathIntoThisObjectOnlyPropertiesDeclaredInThisType(f, "tagged.json");
  EXPECT_EQ(f.count, 4);
  EXPECT_TRUE(log().Contains("Error deserializing JSON. Unknown tag: 9", LogSeverity::Error));
  EXPECT_TRUE(log().Contains(data() / "tagged.json", LogSeverity::Error));
  EXPECT_TRUE(Exists(data() / "tagged.json.corrupt"));
}

TEST(JsonNode, ValuesTakeTheFirstTagThatGivesTheirTextBack) {
  // A tag is taken only if the parsed value prints as the same text. "2.0" and "02" would come
  // back as "2", so they stay text, and "true" would return as "True". 2147483648 is one above the
  // 32-bit limit, and seven float digits cannot hold it, so it becomes a double.
  const struct {
    const char* text;
    JSONNode::Tag tag;
  } cases[] = {
      {"2", JSONNode::Tag::IntValue},         {"-7", JSONNode::Tag::IntValue},
      {"0.5", JSONNode::Tag::FloatValue},     {"1E-10", JSONNode::Tag::FloatValue},
      {"NaN", JSONNode::Tag::FloatValue},     {"1.23456789", JSONNode::Tag::DoubleValue},
      {"2147483648", JSONNode::Tag::DoubleValue}, {"True", JSONNode::Tag::BoolValue},
      {"False", JSONNode::Tag::BoolValue},    {"true", JSONNode::Tag::Value},
      {"2.0", JSONNode::Tag::Value},          {"02", JSONNode::Tag::Value},
      {"+1", JSONNode::Tag::Value},           {"", JSONNode::Tag::Value},
      {" 1", JSONNode::Tag::Value},           {"abc", JSONNode::Tag::Value},
  };
  for (const auto& c : cases) EXPECT_EQ(JSONNode::ValueTag(c.text), c.tag) << '"' << c.text << '"';
}

TEST(JsonNode, ATreeRoundTripsAndLongTextsTakeSeveralLengthBytes) {
  JSONNode root = JSONNode::MakeObject();
  JSONNode list = JSONNode::MakeArray();
  for (const char* v : {"1", "2.5", "0.1234567891", "True", "text", ""}) list.Add(JSONNode::MakeValue(v));
  root.Set("list", list);
  root.Set(std::string(300, 'n'), JSONNode::MakeValue("long name"));
  root.Set("nested", JSONNode::MakeObject());
  // Setting a name that exists replaces its value without moving it or adding a second entry,
  // which is why the root has three members below with list still first.
  root.Set("list", JSONNode::MakeValue("replaced in place"));
  root.Set("list", list);

  const std::vector<uint8_t> bytes = root.SaveToBinary();
  // Lengths are stored seven bits at a time, lowest first, with the top bit set while more follow:
  // 300 is 2 * 128 + 44, and 44 with the top bit is AC, then 02.
  const std::vector<uint8_t> prefix300 = {0xAC, 0x02};  // 300 = 0b10'0101100
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), prefix300.begin(), prefix300.end()), bytes.end());

  const Expected<JSONNode> back = JSONNode::LoadFromBinary(bytes);
  ASSERT_TRUE(back.ok()) << back.error();
  ASSERT_EQ(back.value().size(), 3u);
  EXPECT_EQ(back.value().names()[0], "list");
  const JSONNode* l = back.value().Find("list");
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->size(), 6u);
  const char* texts[] = {"1", "2.5", "0.1234567891", "True", "text", ""};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(l->child(i).value(), texts[i]);
  EXPECT_EQ(back.value().Find(std::string(300, 'n'))->value(), "long name");
  EXPECT_EQ(back.value().Find("nested")->kind(), JSONNode::Kind::Object);
  // Writing the loaded tree again gives the same bytes, so order, tags and lengths all survived,
  // including those not checked one by one.
  EXPECT_EQ(back.value().SaveToBinary(), bytes);
}

TEST(JsonNode, DamagedInputIsRefusedWithTheReason) {
  std::vector<uint8_t> deep;
  // Each step opens an array with a single child, so 300 of them nest one in the other, past the
  // limit of 256. The empty text after them completes the data, leaving depth as the only fault.
  for (int i = 0; i < 300; ++i) deep.insert(deep.end(), {1, 1, 0, 0, 0});
  deep.insert(deep.end(), {3, 0});
  // Tags 1, 2, 3, 4 and 6 start an array, an object, a text, an integer and a boolean. The count
  // 0xFFFF promises 65535 children with no bytes behind it, a top byte of 0x80 sets the sign, and
  // a sixth length byte goes past what 31 bits can hold.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "ends at offset 0"},
      {"unknown tag", {8}, "Error deserializing JSON. Unknown tag: 8"},
      {"truncated integer", {4, 1, 2}, "where an integer was expected"},
      {"count beyond the data", {1, 0xFF, 0xFF, 0, 0}, "exceeds the data"},
      {"negative count", {2, 0, 0, 0, 0x80}, "negative count"},
      {"text beyond the data", {3, 5, 'a'}, "exceeds the data"},
      {"text length of six bytes", {3, 0x80, 0x80, 0x80, 0x80, 0x80, 0}, "31 bits"},
      {"text not UTF-8", {3, 1, 0xFF}, "UTF-8"},
      {"boolean byte 2", {6, 2}, "neither 0 nor 1"},
      {"bytes after the root", {6, 1, 0}, "unexpected bytes"},
      {"too deep", deep, "deeper than 256"},
  };
  for (const auto& c : cases) {
    const Expected<JSONNode> r = JSONNode::LoadFromBinary(c.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    // Only a fragment of the reason is matched, so the rest of the message can change without
    // touching the test.
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.name << ": " << r.error();
  }
}

}  // namespace
}  // namespace fp::test
