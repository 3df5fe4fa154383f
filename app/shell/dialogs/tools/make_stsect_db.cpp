// Makes the delivered section database "StSect.cdb" from the catalogue tables in
// data/profiles (CSV, dimensions in mm), with the writer that saves the user database.
//
//   tarvel_make_stsect_db <folder of the tables> <database file to write>
//
// What each family stores (see dialogs/stsectdb.h for the value order):
// - IPE, HEA, HEB: b, h, r, t = tf, s = tw.
// - SHS, RHS (EN 10210-2): b, h, ro, ri, t; named "SHS 100x100x5", "RHS 50x30x2.6" (h x b x t).
// - UPE channels: b, h, r, tf, tw and r2 = 0: the outer corners are sharp, no radius is tabulated.
// - European angles: b the shorter and h the longer leg, r1, r2, t; named "L100x100x10".
// - W-shapes: bf, d, kdes, tf, tw and k1, the two fillet distances. The dialog's OK turns them
//   into the radius min(kdes - tf, k1 - tw/2), which is kdes - tf for every tabulated shape
//   (checked here): the root radius that reproduces AISC's areas.
// - US tubes: B, Ht, outer radius 2 tdes, inner radius tdes, wall tdes (the design wall).
// - US angles: the shorter leg d as b, the longer leg as h, kdes (the fillet distance), the toe
//   radius max(1/12 mm, (kdes - t)/2) limited to t, and t.
// Every record passes the dimension checks of the dialog, or the tool fails.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/stsectcheck.h"
#include "dialogs/stsectdb.h"
#include "mfc/codepage.h"

namespace {

using Row = std::map<std::string, std::string>;

// One CSV line into fields: commas separate, double quotes enclose, "" is a quote.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
        fields.back() += line[++i];
      else if (c == '"')
        quoted = false;
      else
        fields.back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<Row> ReadTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string line;
  std::getline(in, line);
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  const std::vector<std::string> header = SplitCsv(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> fields = SplitCsv(line);
    if (fields.size() != header.size())
      throw std::runtime_error(path + ": a row of " + std::to_string(fields.size()) + " fields under a header of " +
                               std::to_string(header.size()));
    Row row;
    for (size_t i = 0; i < header.size(); ++i) row[header[i]] = fields[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

const std::string& Text(const Row& row, const std::string& column) {
  auto it = row.find(column);
  if (it == row.end() || it->second.empty()) throw std::runtime_error("no " + column + " in row " + row.at("name"));
  return it->second;
}

double Number(const Row& row, const std::string& column) {
  const std::string& text = Text(row, column);
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double v = 0;
  if (!(in >> v) || !in.eof() || !std::isfinite(v) || v <= 0)
    throw std::runtime_error("bad " + column + " \"" + text + "\" in row " + row.at("name"));
  return v;
}

StSectRecord Make(const std::string& name, std::initializer_list<double> values) {
  StSectRecord rec;
  rec.name = CString(Utf8ToCp1252(name));
  int i = 0;
  for (double v : values) rec.value[i++] = v;
  return rec;
}

StSectRecord IShape(const Row& row) {
  return Make(Text(row, "name"),
              {Number(row, "b"), Number(row, "h"), Number(row, "r"), Number(row, "tf"), Number(row, "tw")});
}

StSectRecord EuropeanTube(const Row& row, const char* prefix) {
  const std::string name = std::string(prefix) + " " + Text(row, "h") + "x" + Text(row, "b") + "x" + Text(row, "t");
  return Make(name, {Number(row, "b"), Number(row, "h"), Number(row, "ro"), Number(row, "ri"), Number(row, "t"), 0});
}

StSectRecord Channel(const Row& row) {
  return Make(Text(row, "name"),
              {Number(row, "b"), Number(row, "h"), Number(row, "r"), Number(row, "tf"), Number(row, "tw"), 0});
}

StSectRecord EuropeanAngle(const Row& row) {
  const double h = Number(row, "h"), b = Number(row, "b");
  if (b > h) throw std::runtime_error("legs out of order in row " + row.at("name"));
  const std::string name = "L" + Text(row, "h") + "x" + Text(row, "b") + "x" + Text(row, "t");
  return Make(name, {b, h, Number(row, "r1"), Number(row, "r2"), Number(row, "t"), 0});
}

StSectRecord WShape(const Row& row) {
  const double tf = Number(row, "tf"), tw = Number(row, "tw"), kdes = Number(row, "kdes"), k1 = Number(row, "k1");
  StSectRecord rec = Make(Text(row, "name"), {Number(row, "bf"), Number(row, "d"), kdes, tf, tw, k1});
  StSectDimensions d{rec.value[0], rec.value[1], tw, tf, kdes, k1};
  StSectDistancesToRadii(kStSectW, d);
  if (std::fabs(d.r - (kdes - tf)) > 1e-9)
    throw std::runtime_error("the root radius of " + row.at("name") + " would not be kdes - tf");
  return rec;
}

StSectRecord UsTube(const Row& row) {
  const double t = Number(row, "tdes");
  return Make(Text(row, "name"), {Number(row, "B"), Number(row, "Ht"), 2 * t, t, t, 0});
}

StSectRecord UsAngle(const Row& row) {
  // AISC's d is the shorter leg, b the longer one.
  const double shorter = Number(row, "d"), longer = Number(row, "b"), t = Number(row, "t"), kdes = Number(row, "kdes");
  if (shorter > longer) throw std::runtime_error("legs out of order in row " + row.at("name"));
  return Make(Text(row, "name"), {shorter, longer, kdes, UsAngleToeRadius(kdes, t), t, 0});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <folder of the tables> <database file>\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  struct Source {
    const char* file;
    StSectRecord (*make)(const Row&);
  };
  const Source sources[kStSectFamilyCount] = {
      {"ipe.csv", IShape},
      {"hea.csv", IShape},
      {"heb.csv", IShape},
      {"shs.csv", [](const Row& r) { return EuropeanTube(r, "SHS"); }},
      {"rhs.csv", [](const Row& r) { return EuropeanTube(r, "RHS"); }},
      {"upe.csv", Channel},
      {"angles_equal.csv", EuropeanAngle},
      {"angles_unequal.csv", EuropeanAngle},
      {"aisc_w.csv", WShape},
      {"aisc_hss_square.csv", UsTube},
      {"aisc_hss_rect.csv", UsTube},
      {"aisc_l_equal.csv", UsAngle},
      {"aisc_l_unequal.csv", UsAngle},
  };
  StSectFamilies families;
  try {
    for (int g = 0; g < kStSectFamilyCount; ++g) {
      for (const Row& row : ReadTable(dir + sources[g].file)) {
        StSectRecord rec = sources[g].make(row);
        StSectDimensions d = StSectEntryFields(g, rec);
        const CString refused = PrepareStSectDimensions(g, d);
        if (!refused.IsEmpty()) throw std::runtime_error(rec.name.str() + ": " + refused.str());
        families[g].push_back(std::move(rec));
      }
      if (families[g].empty()) throw std::runtime_error(std::string(sources[g].file) + " holds no section");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  CString message;
  if (!WriteStSectDatabase(argv[2], families, message)) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], message.GetString());
    return 1;
  }
  return 0;
}
