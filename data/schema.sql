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

-- Raw materials. Field ordinals (ylsx_grid_code) count from ylsx_code = 0.
CREATE TABLE ylsx_table (
    ylsx_code TEXT,
    ylsx_id TEXT,
    ylsx_name TEXT,
    ylsx_bm TEXT,
    ylsx_xh TEXT,
    ylsx_gg TEXT,
    ylsx_cd TEXT,
    ylsx_bz TEXT,
    ylsx_jldw TEXT,
    ylsx_yllb TEXT,
    ylsx_jhdj DOUBLE PRECISION,
    ylsx_kcsx DOUBLE PRECISION,
    ylsx_kcxx DOUBLE PRECISION,
    ylsx_sm TEXT,
    ylsx_zdy1 TEXT,
    ylsx_zdy2 TEXT,
    ylsx_zdy3 TEXT,
    ylsx_zdy4 TEXT,
    ylsx_zdy5 TEXT,
    ylsx_pym TEXT
);

-- Raw-material categories: one row per leaf, carrying its two upper levels.
CREATE TABLE yllb_table (
    yllb_code TEXT,
    yllb_yname TEXT,
    yllb_fname TEXT,
    yllb_name TEXT
);

-- Reference lists offered by the choice lists; records store the name text.
CREATE TABLE dq_table (
    dq_code TEXT,
    dq_id TEXT,
    dq_dname TEXT,
    dq_sname TEXT,
    dq_cname TEXT
);

CREATE TABLE bz_table (
    bz_code TEXT,
    bz_id TEXT,
    bz_name TEXT
);

CREATE TABLE jldw_table (
    jldw_code TEXT,
    jldw_id TEXT,
    jldw_name TEXT
);

CREATE TABLE sccj_table (
    sccj_code TEXT,
    sccj_id TEXT,
    sccj_name TEXT
);

-- One row per storage location; a warehouse exists as the name its
-- locations carry.
CREATE TABLE ckcw_table (
    ckcw_code TEXT,
    ckcw_kname TEXT,
    ckcw_wname TEXT
);

-- Column settings of the region list (columns 2 to 5: region, province,
-- city, area code) and of the location list (columns 2 and 3: warehouse,
-- location); both lists are written by position.
CREATE TABLE dq_grid_set (
    dq_grid_id TEXT,
    dq_grid_name2 TEXT,
    dq_grid_alignment TEXT,
    dq_grid_visible TEXT,
    dq_grid_width INTEGER,
    dq_grid_type TEXT
);

CREATE TABLE ckcw_grid_set (
    ckcw_grid_id TEXT,
    ckcw_grid_name2 TEXT,
    ckcw_grid_alignment TEXT,
    ckcw_grid_visible TEXT,
    ckcw_grid_width INTEGER,
    ckcw_grid_type TEXT
);

-- Column settings of the raw-material list: one row per list column from
-- column 2 on; ylsx_grid_id is the column plus 10.
CREATE TABLE ylsx_grid_set (
    ylsx_grid_id TEXT,
    ylsx_grid_name1 TEXT,
    ylsx_grid_name2 TEXT,
    ylsx_grid_alignment TEXT,
    ylsx_grid_visible TEXT,
    ylsx_grid_width INTEGER,
    ylsx_grid_type TEXT,
    ylsx_grid_code INTEGER,
    ylsx_grid_label INTEGER,
    ylsx_grid_zd TEXT
);

-- Column settings of the raw-material category list: columns 1 to 3.
CREATE TABLE yllb_grid_set (
    yllb_grid_id TEXT,
    yllb_grid_name2 TEXT,
    yllb_grid_alignment TEXT,
    yllb_grid_visible TEXT,
    yllb_grid_width INTEGER,
    yllb_grid_type TEXT
);

-- Products. Field ordinals (cpsx_grid_code) count from cpsx_code = 0; the
-- five standard columns after the pinyin code belong to the formula editor.
CREATE TABLE cpsx_table (
    cpsx_code TEXT,
    cpsx_ID TEXT,
    cpsx_name TEXT,
    cpsx_bm TEXT,
    cpsx_xh TEXT,
    cpsx_gg TEXT,
    cpsx_bz TEXT,
    cpsx_jldw TEXT,
    cpsx_yllb TEXT,
    cpsx_jhdj DOUBLE PRECISION,
    cpsx_kcsx DOUBLE PRECISION,
    cpsx_kcxx DOUBLE PRECISION,
    cpsx_sm TEXT,
    cpsx_zdy1 TEXT,
    cpsx_zdy2 TEXT,
    cpsx_zdy3 TEXT,
    cpsx_zdy4 TEXT,
    cpsx_zdy5 TEXT,
    cpsx_zdy6 TEXT,
    cpsx_pym TEXT,
    cpsx_bztjsl DOUBLE PRECISION,
    cpsx_bzzlsl DOUBLE PRECISION,
    cpsx_bztjdw TEXT,
    cpsx_bzzldw TEXT,
    cpsx_zzgy TEXT
);

-- Product categories: one row per leaf, carrying its two upper levels.
CREATE TABLE cplb_table (
    cplb_code TEXT,
    cplb_yname TEXT,
    cplb_fname TEXT,
    cplb_name TEXT
);

-- Column settings of the product list: one row per list column from
-- column 2 on; cpsx_grid_id is the column plus 10.
CREATE TABLE cpsx_grid_set (
    cpsx_grid_id TEXT,
    cpsx_grid_name1 TEXT,
    cpsx_grid_name2 TEXT,
    cpsx_grid_alignment TEXT,
    cpsx_grid_visible TEXT,
    cpsx_grid_width INTEGER,
    cpsx_grid_type TEXT,
    cpsx_grid_code INTEGER,
    cpsx_grid_label INTEGER,
    cpsx_grid_zd TEXT
);

-- Column settings of the product category list: columns 1 to 3.
CREATE TABLE cplb_grid_set (
    cplb_grid_id TEXT,
    cplb_grid_name2 TEXT,
    cplb_grid_alignment TEXT,
    cplb_grid_visible TEXT,
    cplb_grid_width INTEGER,
    cplb_grid_type TEXT
);
