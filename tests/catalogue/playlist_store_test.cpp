#include "catalogue/playlist_store.h"
#include "platform/text/gbk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pellamo;
namespace fs = std::filesystem;

namespace {

class PlaylistStoreTest : public ::testing::Test {
protected:
    PlaylistStoreTest()
    {
        std::string pattern = (fs::temp_directory_path() / "pellamo-store-XXXXXX").string();
        root = mkdtemp(pattern.data());
        dir = root / "playlists";
        store = PlaylistStore(dir);
    }
    ~PlaylistStoreTest() override { fs::remove_all(root); }

    void Put(const std::string& name, const std::string& content)
    {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name)
    {
        std::ifstream in(dir / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const StoredPlaylist& p : store.Load())
            names.push_back(p.name + ":" + std::to_string(p.playlist.channels.size()));
        return names;
    }

    fs::path root;
    fs::path dir;
    PlaylistStore store { "" };
};

const std::string kOne = "#EXTM3U\n#EXTINF:-1,One\nhttp://a.example/1\n";
const std::string kTwo = "#EXTINF:-1,One\nhttp://a.example/1\n#EXTINF:-1,Two\nhttp://a.example/2\n";

TEST_F(PlaylistStoreTest, LoadListsPlaylistFilesByNameAndReportsBadOnes)
{
    EXPECT_TRUE(store.Load().empty()) << "no directory yet";
    Put("b.m3u8", kTwo);
    Put("a.M3U", kOne);
    Put("notes.txt", kOne);
    Put(".playlist.abc123", kOne); // a copy being written
    fs::create_directories(dir / "folder.m3u");
    Put("huge.m3u", "");
    fs::resize_file(dir / "huge.m3u", PlaylistStore::kMaxBytes + 1);

    std::vector<StoredPlaylist> loaded = store.Load();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].name, "a");
    EXPECT_EQ(loaded[0].playlist.channels.size(), 1u);
    EXPECT_EQ(loaded[1].name, "b");
    EXPECT_EQ(loaded[1].playlist.channels.size(), 2u);
    EXPECT_EQ(loaded[2].name, "huge");
    EXPECT_NE(loaded[2].error.find("64 MB"), std::string::npos);
    EXPECT_TRUE(loaded[2].playlist.channels.empty());
}

TEST_F(PlaylistStoreTest, AddingKeepsACopyThatRemembersItsSource)
{
    PlaylistStore::Added added = store.Add("https://lists.example/tv/news.m3u?key=1", kTwo);
    EXPECT_EQ(added.name, "news");
    EXPECT_EQ(added.playlist.channels.size(), 2u);
    std::vector<StoredPlaylist> loaded = store.Load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].playlist.source, "https://lists.example/tv/news.m3u?key=1");
    EXPECT_EQ(loaded[0].playlist.channels.size(), 2u);

    // The same source again replaces its copy; another source of the same
    // name gets a name of its own.
    EXPECT_EQ(store.Add("https://lists.example/tv/news.m3u?key=1", kOne).name, "news");
    EXPECT_EQ(store.Add("/home/viewer/news.m3u", kTwo).name, "news (2)");
    EXPECT_EQ(store.Add("/home/viewer/news.m3u", kOne).name, "news (2)");
    EXPECT_EQ(Names(), (std::vector<std::string> { "news:1", "news (2):1" }));
}

TEST_F(PlaylistStoreTest, AByteOrderMarkStaysInFront)
{
    std::string bytes = "\xEF\xBB\xBF#EXTINF:-1,Caf\xC3\xA9\nhttp://a.example/1\n";
    store.Add("/x/bom.m3u", bytes);
    std::string stored = Read("bom.m3u");
    EXPECT_TRUE(stored.starts_with("\xEF\xBB\xBF#PELLAMO-SOURCE:/x/bom.m3u\n"));
    std::vector<StoredPlaylist> loaded = store.Load();
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(loaded[0].playlist.channels.size(), 1u);
    EXPECT_EQ(loaded[0].playlist.channels[0].title, "Caf\xC3\xA9");
}

TEST_F(PlaylistStoreTest, UnusableBytesAndStreamsLeaveThePreviousCopy)
{
    store.Add("http://a.example/list.m3u", kTwo);
    const std::string before = Read("list.m3u");
    const std::string bad[] = { "", "<html>Not found</html>", "#EXTINF:-1,A\nfile:///etc/passwd\n" };
    for (const std::string& bytes : bad) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(store.Add("http://a.example/list.m3u", bytes), std::runtime_error);
        EXPECT_EQ(Read("list.m3u"), before);
    }
    try {
        store.Add("http://a.example/list.m3u", "#EXTINF:-1,A\nfile:///etc/passwd\nfoo\n");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The playlist has no channel that can be played (2 lines could not be used)");
    }
    PlaylistStore::Added hls = store.Add("http://a.example/list.m3u", "#EXTM3U\n#EXT-X-TARGETDURATION:6\nseg.ts\n");
    EXPECT_TRUE(hls.playlist.stream);
    EXPECT_EQ(hls.name, "");
    EXPECT_EQ(Read("list.m3u"), before);
    EXPECT_EQ(Names(), (std::vector<std::string> { "list:2" }));
}

TEST_F(PlaylistStoreTest, RemoveTakesOnlyTheStoresOwnFiles)
{
    store.Add("/x/a.m3u", kOne);
    store.Add("/x/b.m3u", kOne);
    store.Remove(dir / "a.m3u");
    EXPECT_EQ(Names(), (std::vector<std::string> { "b:1" }));
    EXPECT_THROW(store.Remove(dir / "a.m3u"), std::runtime_error);
    std::ofstream(root / "outside.m3u") << kOne;
    EXPECT_THROW(store.Remove(root / "outside.m3u"), std::runtime_error);
    EXPECT_TRUE(fs::exists(root / "outside.m3u"));
}

TEST_F(PlaylistStoreTest, AppendChannelWritesInTheFilesEncoding)
{
    store.AppendChannel("收藏", "News\nTwo", "http://a.example/n");
    EXPECT_EQ(Read("收藏.m3u"), "#EXTM3U\n#EXTINF:-1,News Two\nhttp://a.example/n\n");

    // A GBK list without a final newline.
    Put("gbk.m3u", Utf8ToGbk("#EXTINF:-1,中央一台\nhttp://a.example/1"));
    store.AppendChannel("gbk", "凤凰", "http://a.example/2");
    store.AppendChannel("gbk", "", "http://a.example/3");
    EXPECT_EQ(Read("gbk.m3u"),
        Utf8ToGbk("#EXTINF:-1,中央一台\nhttp://a.example/1\n#EXTINF:-1,凤凰\nhttp://a.example/2\n"
                  "#EXTINF:-1,http://a.example/3\nhttp://a.example/3\n"));
    std::vector<StoredPlaylist> loaded = store.Load();
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_EQ(loaded[0].playlist.channels.size(), 3u);
    EXPECT_EQ(loaded[0].playlist.channels[1].title, "凤凰");
    EXPECT_THROW(store.AppendChannel("gbk", "x", "http://a.example/\nfile:///etc/passwd"), std::invalid_argument);
}

TEST_F(PlaylistStoreTest, WriteFailuresAreReported)
{
    std::ofstream(root / "file") << "x";
    PlaylistStore blocked(root / "file" / "playlists");
    EXPECT_THROW(blocked.Add("/x/a.m3u", kOne), std::runtime_error);
    EXPECT_THROW(blocked.AppendChannel("a", "t", "http://a.example/"), std::runtime_error);
}

TEST(PlaylistStoreNames, FromTheSourcesLastPart)
{
    struct Case {
        const char* source;
        const char* name;
    } cases[] = {
        { "/home/viewer/Sport.m3u", "Sport" },
        { "/home/viewer/list.M3U8", "list" },
        { "/home/viewer/channels", "channels" },
        { "https://iptv.example/lists/%E6%96%B0%E9%97%BB.m3u8?token=x#top", "新闻" },
        { "http://user:secret@iptv.example:8080/get.php?type=m3u_plus", "iptv.example:8080" },
        { "http://iptv.example/", "iptv.example" },
        { "http://iptv.example/..%2F..%2Fetc.m3u", "_.._etc" },
        { "/x/.hidden.m3u", "hidden" },
        { "/x/\x01\xFF.m3u", "_\xEF\xBF\xBD" },
        { "", "playlist" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaylistStore::SuggestName(c.source), c.name) << c.source;
}

TEST(PlaylistStoreDirectory, FollowsXdgConfigHome)
{
    const char* saved_config = std::getenv("XDG_CONFIG_HOME");
    const char* saved_home = std::getenv("HOME");
    std::string config = saved_config ? saved_config : "";
    std::string home = saved_home ? saved_home : "";
    setenv("HOME", "/home/viewer", 1);
    setenv("XDG_CONFIG_HOME", "/etc/xdg-viewer", 1);
    EXPECT_EQ(PlaylistStore::DefaultDirectory(), fs::path("/etc/xdg-viewer/pellamo/playlists"));
    setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored
    EXPECT_EQ(PlaylistStore::DefaultDirectory(), fs::path("/home/viewer/.config/pellamo/playlists"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PlaylistStore::DefaultDirectory(), fs::path("/home/viewer/.config/pellamo/playlists"));
    if (saved_config)
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (saved_home)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

}
