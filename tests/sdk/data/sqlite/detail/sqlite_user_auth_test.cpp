/*
 * Exercises the user table of a SQLite database through real connections: logging in, adding,
 * changing and deleting users, and how passwords are stored. The fixture starts from one admin
 * whose connection performs the setup, and separate connections then try logins to see what took
 * effect. A refusal is checked twice where it matters, by the false result and by the exact log
 * lines. Calls with incomplete credentials or on a closed connection also return false but must
 * log nothing.
 */
#include "data/sqlite/detail/sqlite_user_auth.h"

#include "data/i_data_query.h"
#include "data/i_data_reader.h"
#include "sdk/data/sqlite/sqlite_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vemo::data::sqlite {
namespace {

using Texts = std::vector<std::string>;

SqliteCredentials credentials(const std::string& user, const std::string& password) {
    return SqliteCredentials{user, password};
}

// A database whose first user "admin" (password "secret") was added on a
// database without users.
class SqliteUserAuthTest : public SqliteTestFixture {
protected:
    // The constructor uses EXPECT because ASSERT returns from its function, which a constructor
    // does not permit. The user is added with false, yet becomes an admin as the first one in the
    // table.
    SqliteUserAuthTest() : admin_(openConnection()) {
        EXPECT_TRUE(admin_->addUser(credentials("admin", "secret"), false));
    }

    // Tries the login on a fresh connection, so the session of admin_ is left alone, and checks
    // that the result and isOpen() agree.
    bool opens(const SqliteCredentials& login) {
        auto connection = SqliteConnection::create();
        const bool opened = connection->open(path("data.db"), login);
        EXPECT_EQ(opened, connection->isOpen());
        return opened;
    }

    // The text is compared letter for letter with the log, including its spelling. The code is
    // printed as eight hexadecimal digits: 17 is SQLite's authorization error 23.
    std::string refused(const char* operation) const {
        return std::string("Failed to ") + operation + " of databsae " + path("data.db") + ": 00000017 authorization denied";
    }

    // Declared before admin_ and therefore in place before the connection opens and the first user
    // is hashed. The round count test runs on the plain fixture, without this member.
    FastHashes fastHashes_;
    boost::shared_ptr<SqliteConnection> admin_;
};

TEST_F(SqliteTestFixture, a_database_without_users_lets_any_credentials_in)
{
    const std::vector<SqliteCredentials> logins = {{}, credentials("anyone", "anything"), {std::string("x"), {}}};
    for (const auto& login : logins) {
        auto connection = SqliteConnection::create();
        EXPECT_TRUE(connection->open(path("data.db"), login));
    }
}

TEST_F(SqliteUserAuthTest, only_the_right_password_of_a_known_user_opens)
{
    EXPECT_TRUE(opens(credentials("admin", "secret")));

    // Covers no credentials, a different letter case, an unknown name and a missing password. The
    // explicit length 7 keeps the trailing zero byte in "secret\0", so a comparison that stopped
    // at the zero byte would let it in.
    const std::vector<SqliteCredentials> wrong = {
        {}, credentials("admin", "Secret"), credentials("admin", std::string("secret\0", 7)),
        credentials("nobody", "secret"), {std::string("admin"), {}}};
    for (const auto& login : wrong) {
        EXPECT_FALSE(opens(login));
    }
    const Texts lines = logged();
    ASSERT_EQ(lines.size(), wrong.size());
    EXPECT_EQ(lines[0], "Failed to pass the user authorization of databsae " + path("data.db") +
                            ": 00000017 authorization denied");
}

TEST_F(SqliteUserAuthTest, passwords_are_stored_only_as_salted_hashes)
{
    // Bob gets the same password as admin on purpose: with equal passwords, different hashes can
    // only come from the salts.
    ASSERT_TRUE(admin_->addUser(credentials("bob", "secret"), false));
    auto reader = admin_->prepare("SELECT salt, pw FROM vemo_user ORDER BY uname")->executeReader();
    ASSERT_TRUE(reader);
    std::vector<std::vector<uint8_t>> salts;
    std::vector<std::vector<uint8_t>> hashes;
    // A reader stands on its first row as soon as it is created, so next() comes at the end of
    // each pass.
    for (; reader->hasRow(); reader->next()) {
        std::vector<uint8_t> salt;
        std::vector<uint8_t> hash;
        ASSERT_TRUE(reader->getBlob(0, salt));
        ASSERT_TRUE(reader->getBlob(1, hash));
        const std::string clear = "secret";
        // std::search returns the end when the sequence does not occur, so the clear password must
        // not appear anywhere inside the stored bytes.
        EXPECT_EQ(std::search(hash.begin(), hash.end(), clear.begin(), clear.end()), hash.end());
        salts.push_back(salt);
        hashes.push_back(hash);
    }
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_NE(salts[0], salts[1]);
    EXPECT_NE(hashes[0], hashes[1]);
}

TEST_F(SqliteTestFixture, new_hashes_use_the_full_round_count)
{
    auto connection = openConnection();
    ASSERT_TRUE(connection->addUser(credentials("admin", "secret"), true));
    auto reader = connection->prepare("SELECT rounds FROM vemo_user")->executeReader();
    int rounds = 0;
    ASSERT_TRUE(reader && reader->getInt(0, rounds));
    EXPECT_EQ(rounds, 600000);
}

TEST_F(SqliteUserAuthTest, user_operations_need_a_name_and_a_password_and_stay_silent_without)
{
    // A part that is left out and one that is empty count the same. Both are rejected without a
    // log line, unlike a refused right.
    const std::vector<SqliteCredentials> incomplete = {
        {}, {std::string("bob"), {}}, credentials("bob", ""), credentials("", "pw")};
    for (const auto& login : incomplete) {
        EXPECT_FALSE(admin_->addUser(login, false));
        EXPECT_FALSE(admin_->modifyUser(login, false));
    }
    EXPECT_TRUE(logged().empty());
}

TEST_F(SqliteUserAuthTest, an_admin_adds_changes_and_deletes_users)
{
    ASSERT_TRUE(admin_->addUser(credentials("bob", "one"), false));
    EXPECT_TRUE(opens(credentials("bob", "one")));

    ASSERT_TRUE(admin_->modifyUser(credentials("bob", "two"), false));
    // The old password must stop working at once, not merely be joined by the new one.
    EXPECT_FALSE(opens(credentials("bob", "one")));
    EXPECT_TRUE(opens(credentials("bob", "two")));

    ASSERT_TRUE(admin_->deleteUser("bob"));
    EXPECT_FALSE(opens(credentials("bob", "two")));
    EXPECT_TRUE(opens(credentials("admin", "secret")));
}

TEST_F(SqliteUserAuthTest, an_added_name_twice_is_a_constraint_failure)
{
    // The code 13 is hexadecimal for SQLite's constraint error 19. The attempt carries another
    // password, so the login below also proves that the existing row was not overwritten.
    EXPECT_FALSE(admin_->addUser(credentials("admin", "other"), true));
    EXPECT_EQ(logged(), Texts{"Failed to add user of databsae " + path("data.db") + ": 00000013 constraint failed"});
    EXPECT_TRUE(opens(credentials("admin", "secret")));
}

TEST_F(SqliteUserAuthTest, a_plain_user_changes_only_its_own_password)
{
    ASSERT_TRUE(admin_->addUser(credentials("bob", "one"), false));
    auto bob = openConnection("data.db", credentials("bob", "one"));

    EXPECT_FALSE(bob->addUser(credentials("eve", "pw"), false));
    EXPECT_FALSE(bob->modifyUser(credentials("admin", "taken"), true));
    // The name and password are bob's own; what is refused is the true, which asks for admin
    // rights. The same call with false succeeds two lines further down.
    EXPECT_FALSE(bob->modifyUser(credentials("bob", "one"), true));
    EXPECT_FALSE(bob->deleteUser("admin"));
    EXPECT_TRUE(bob->modifyUser(credentials("bob", "mine"), false));

    // Four lines in call order. The successful change of bob's password adds none.
    EXPECT_EQ(logged(), (Texts{refused("add user"), refused("modify user"), refused("modify user"),
                               refused("delete user")}));
    EXPECT_TRUE(opens(credentials("admin", "secret")));
    EXPECT_TRUE(opens(credentials("bob", "mine")));
}

TEST_F(SqliteUserAuthTest, the_logged_in_admin_and_unknown_users_cannot_be_deleted)
{
    EXPECT_FALSE(admin_->deleteUser("admin"));
    // An unknown name gives the same refusal as deleting one's own account, so the log does not
    // tell the two apart.
    EXPECT_FALSE(admin_->deleteUser("ghost"));
    EXPECT_EQ(logged(), (Texts{refused("delete user"), refused("delete user")}));
    EXPECT_TRUE(opens(credentials("admin", "secret")));
}

TEST_F(SqliteUserAuthTest, the_first_user_is_an_admin_whatever_was_asked)
{
    auto again = openConnection("data.db", credentials("admin", "secret"));
    // Adding a user is refused to a plain user, so success here shows that the first user has
    // admin rights although the fixture passed false.
    EXPECT_TRUE(again->addUser(credentials("carol", "pw"), false));
}

TEST_F(SqliteUserAuthTest, user_operations_on_a_closed_connection_fail_silently)
{
    admin_->close();
    EXPECT_FALSE(admin_->addUser(credentials("bob", "pw"), false));
    EXPECT_FALSE(admin_->modifyUser(credentials("admin", "pw"), false));
    EXPECT_FALSE(admin_->deleteUser("admin"));
    EXPECT_TRUE(logged().empty());
}

} // namespace
} // namespace vemo::data::sqlite
