-- The shipped database: one statement per table, columns in the order that
-- the field ordinals of "select *" rely on. Portable types only, so that the
-- encrypted local file and the server database are created from this text.

-- Users: login name, stored password, rights text.
CREATE TABLE user_table (
    user_name TEXT,
    user_password TEXT,
    user_qx TEXT
);

-- Decimal places of quantities, money, percentages and volumes: one row.
CREATE TABLE dot_set (
    dot_sl INTEGER,
    dot_je INTEGER,
    dot_bfb INTEGER,
    dot_tj INTEGER
);

-- Unit conversion, one row per direction: hs_sl2 units of hs_dw2 make one hs_dw1.
CREATE TABLE hs_table (
    hs_dw1 TEXT,
    hs_dw2 TEXT,
    hs_sl2 DOUBLE PRECISION
);
