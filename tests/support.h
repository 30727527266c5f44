#pragma once

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/progress.h"

namespace korvel::fixture {

// A fresh folder for one test, removed afterwards.
class WorkFolder {
public:
    std::filesystem::path path() const { return dir_.path().toStdString(); }
    std::filesystem::path operator/(std::string_view name) const { return path() / name; }

private:
    QTemporaryDir dir_;
};

// A file of the folder by its full path, as messages name it.
QString full_path(const WorkFolder& folder, const char* name);

void write_bytes(const std::filesystem::path& path, std::string_view bytes);
std::string read_bytes(const std::filesystem::path& path);

// Every file and folder below a folder, by its path relative to the folder, with the bytes of
// each file.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder);

// The program's texts in English for as long as it lives, and in Russian again afterwards. Needs
// the application object, as the window tests have it.
class EnglishTexts {
public:
    EnglishTexts();
    ~EnglishTexts();
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

// The closing line of a listing, "; всего: N байт", as its Windows-1251 bytes.
std::string total_line(long long total);

// A white 24 by 16 BMP picture with a dark frame and a dark diagonal: a face whose views have
// cells of every kind.
void write_wall_picture(const std::filesystem::path& path);

// A point file in which every pixel of a width by height face is a point, row by row.
std::string dark_face(int width, int height);

// Remembers every call the commands make on the progress window, in order.
class RecordingProgress : public Progress {
public:
    void set_minimum(int minimum) override { calls.push_back("min " + std::to_string(minimum)); }
    void set_maximum(int maximum) override { calls.push_back("max " + std::to_string(maximum)); }
    void set_position(int position) override
    {
        position_ = position;
        positions.push_back(position);
    }
    int position() const override { return position_; }
    void show() override
    {
        calls.push_back("show");
        shown = true;
    }
    void close() override
    {
        calls.push_back("close");
        shown = false;
    }

    std::vector<std::string> calls;
    std::vector<int> positions;
    bool shown = false;

private:
    int position_ = 0;
};

}  // namespace korvel::fixture
